#pragma once
// The replay target that drives the real game through the app shell.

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
};

}  // namespace app
