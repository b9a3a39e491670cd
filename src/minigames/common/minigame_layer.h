#pragma once

// The root layer of a minigame scene and the flow both minigames follow: story card, count-down,
// a clock of one tick a second, win, time-out, pause through the back-to-map button, restart,
// the raise of the stored progress and the way back to the map.
//
// A game derives from it, builds its board in its own build step, and supplies:
//   gameStep()   run at the start of every tick (the memory cards' win check, the next animal);
//   resetBoard() the game's own reset before every restart;
//   onTimeUp()   what the end of the time means (default: the game-over popup);
//   onLevelValuesReset() what follows the reset of time, target and progress at every start.
// Board taps count only while isRunning(). The story voices play to their end.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/scheduler.h"
#include "toolkit/level_layer.h"

namespace engine {
class ProgressTimer;
}
class ButtonLayer;

// One row of a game's level table.
struct MinigameLevel {
    int find;  // cards to uncover or animals to hit
    int time;  // whole seconds
};

struct MinigameRecord {
    // Music, story card and narration; the station comes from the station table.
    LevelOpening opening{.music = "sfx/bgs/Level Music.mp3"};
    engine::Vec2 progressPosition{};
    engine::Vec2 scorePosition{};
};

class MinigameLayer : public LevelLayer {
  public:
    static constexpr const char* kBackButtonImage = "menu/13.png";
    static constexpr const char* kCountDownSound = "sfx/minigames/3 2 1 Go.mp3";
    static constexpr float kBackButtonDelay = 1.5f;
    static constexpr int kTimeBarActionTag = 7001;

    MinigameLayer(MinigameRecord record, MinigameLevel level, int levelRow, LevelHost host);
    ~MinigameLayer() override;

    // --- Running state ---
    int remainingSeconds() const { return _remainingSeconds; }
    int target() const { return _target; }
    int progress() const { return _progress; }
    bool isRunning() const { return _running; }
    bool isClockRunning() const { return _scheduleTickHandle.isActive(); }
    // The row of the game's level table this station plays (1 or 2).
    int levelRow() const { return _levelRow; }
    const MinigameRecord& record() const { return _record; }

    std::shared_ptr<ButtonLayer> backButton() const { return _backButton; }
    std::shared_ptr<engine::ProgressTimer> timeBar() const { return _timeBar; }

    // Step 4 of the flow: count-down, then go (also every restart).
    void startGame();
    // The game's own reset, then startGame().
    void restartGame();
    // Stops the clock and the board and asks whether to leave for the map.
    void pauseForBackToMap();
    // One tick of the clock.
    void tick();

    void onExit() override;

  protected:
    // The background picture for the device class, the back-to-map button; the game adds its
    // board and calls setTimeBar().
    void buildCommon(const std::string& backgroundFormat);
    void setTimeBar(std::shared_ptr<engine::ProgressTimer> bar);
    void setProgress(int value) { _progress = value; }
    void clearRunning() { _running = false; }

    virtual void gameStep() {}
    virtual void resetBoard() {}
    // After the level values were reset at every start and restart.
    virtual void onLevelValuesReset() {}
    virtual void onTimeUp();
    // Unregisters the clock, raises the stored progress and shows the pass popup, whose
    // confirm button goes back to the map without an advertisement.
    void win();
    // Clears the running flag, stops the clock and shows the game-over popup.
    void loseOnTime();

    // The story card's closing starts the count-down.
    void storyClosed() override { startGame(); }
    void beforeLeaving() override { stopClock(); }

  private:
    void atGo();
    void stopClock();

    MinigameRecord _record;
    MinigameLevel _level;
    int _levelRow;
    int _remainingSeconds = 0;
    int _target = 0;
    int _progress = 0;
    bool _running = false;
    engine::GlobalTimer _scheduleTickHandle;
    std::shared_ptr<ButtonLayer> _backButton;
    std::shared_ptr<engine::ProgressTimer> _timeBar;
};
