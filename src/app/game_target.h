#pragma once
// The replay target that drives the real game through the app shell.

#include <string>

#include "app/replay_target.h"

namespace native {
class AppShell;
}

namespace app {

class GameTarget : public ReplayTarget {
  public:
    explicit GameTarget(native::AppShell& shell) : shell_(shell) {}

    void touch(TouchPhaseIn phase, float x, float y) override;
    void backKey() override;
    void enterBackground() override;
    void enterForeground() override;
    bool answerDialog(int button) override;
    bool deliverAdEvent(const std::string& name) override;
    bool screenshot(const std::string& path) override;
    bool dumpScene(const std::string& path) override;
    void printStore() override;
    void step(double dt) override;
    bool endRequested() override;

  private:
    native::AppShell& shell_;
    // The running scene when last seen, and the name logged for it (compared only).
    const void* scene_ = nullptr;
    std::string sceneName_;
};

}  // namespace app
