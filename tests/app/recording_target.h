#pragma once
// A replay target that records what the driver asked of it, each call stamped with the frame.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/replay_driver.h"

namespace app {

// Records what the driver asked for, stamped with the frame it happened in.
class RecordingTarget : public ReplayTarget {
  public:
    std::vector<std::string> calls;
    int frame = 0;
    int endAtFrame = -1;
    bool dialogOpen = true;
    bool adsAvailable = true;

    void touch(TouchPhaseIn phase, float x, float y) override {
        static const char* names[] = {"began", "moved", "ended", "cancelled"};
        std::ostringstream s;
        s << frame << " " << names[static_cast<int>(phase)] << " " << x << " " << y;
        calls.push_back(s.str());
    }
    void backKey() override { add("back"); }
    void enterBackground() override { add("background"); }
    void enterForeground() override { add("foreground"); }
    bool answerDialog(int button) override {
        add("answer " + std::to_string(button));
        return dialogOpen;
    }
    bool deliverAdEvent(const std::string& name) override {
        add("ad " + name);
        return adsAvailable;
    }
    bool screenshot(const std::string& path) override {
        add("screenshot " + path);
        return path != "unwritable";
    }
    bool dumpScene(const std::string& path) override {
        add("dump " + path);
        return true;
    }
    void printStore() override { add("store"); }
    void step(double dt) override {
        EXPECT_GT(dt, 0);
        ++frame;
    }
    bool endRequested() override { return frame == endAtFrame; }

  private:
    void add(const std::string& what) { calls.push_back(std::to_string(frame) + " " + what); }
};

}  // namespace app
