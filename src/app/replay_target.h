#pragma once
// What the replay driver plays a script against: the running game, or a test double.

#include <string>

namespace app {

enum class TouchPhaseIn { Began, Moved, Ended, Cancelled };

class ReplayTarget {
  public:
    virtual ~ReplayTarget() = default;

    // A finger at a design point (y up).
    virtual void touch(TouchPhaseIn phase, float x, float y) = 0;
    virtual void backKey() = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Presses button `button` (1 is the first) of the open alert or message box, or else of
    // the grown-ups' gate (its numbers in reading order, then its close button).
    // False when none is open or it has no such button.
    virtual bool answerDialog(int button) = 0;
    // Delivers an advertising event by name; false when no ad service takes events.
    virtual bool deliverAdEvent(const std::string& name) = 0;
    // Draws the current frame and writes it as PNG; false (after a log line) on failure.
    virtual bool screenshot(const std::string& path) = 0;
    // Writes the running scene's tree as text; false (after a log line) on failure.
    virtual bool dumpScene(const std::string& path) = 0;
    // Prints the key-value store, one log line per key.
    virtual void printStore() = 0;
    // Advances the game by one fixed step.
    virtual void step(double dt) = 0;
    // True once the game has asked to end (the run then stops).
    virtual bool endRequested() { return false; }
};

}  // namespace app
