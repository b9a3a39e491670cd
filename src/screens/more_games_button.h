#pragma once

// The more-games button of the home scene and the journey map.
//
//   auto button = MoreGamesUI::createButton(G::moreGamesData, false);
//   button->setPosition({60, 55});
//   button->setTouchPriority(200);
//   root->addChild(button);
//   root->addToTouchResponders(button);
//
// It shows "moregames/mg.png" until a check (every check interval while it is on screen) finds
// the feed ready; from then on it cycles through the app icons inside the frame
// "moregames/6.png", one every cycle interval. A check that finds the feed failed starts a new
// refresh. A tap opens the more-games page over the scene's root layer when the feed is ready,
// else tells the player to try again later.

#include <memory>

#include "toolkit/button_layer.h"

class MoreGamesData;

namespace engine {
class Sprite;
}

class MoreGamesButton : public ButtonLayer {
  public:
    static constexpr const char* kCheckKey = "MoreGamesButton.check";
    static constexpr const char* kCycleKey = "MoreGamesButton.cycle";

    MoreGamesButton(std::shared_ptr<MoreGamesData> feed, bool hideBanner, float checkInterval,
                    float cycleInterval);

    // True when the feed is ready; a failed feed is refreshed again. Without a feed: false.
    bool checkMoreGamesData();
    // Starts (or restarts) the icon cycle: the next icon now, then one every cycle interval.
    void revolveMoreGamesIcons();
    // The place in the feed's apps (1 = first) of the icon shown, 0 before the first.
    int currAppIdx = 0;

    const std::shared_ptr<MoreGamesData>& feed() const { return _feed; }
    std::shared_ptr<engine::Sprite> frameSprite() const { return _frame; }

    // The click: the page when the feed is ready, else the "try again later" box.
    void onClick();

    void onEnter() override;
    void onExit() override;

  private:
    void showNextIcon();

    std::shared_ptr<MoreGamesData> _feed;
    bool _hideBanner;
    float _checkInterval;
    float _cycleInterval;
    engine::Size _buttonSize;
    std::shared_ptr<engine::Sprite> _frame;
};

namespace MoreGamesUI {

// A new more-games button for the feed; `hideBanner` hides the banner while the page is open.
std::shared_ptr<MoreGamesButton> createButton(std::shared_ptr<MoreGamesData> feed, bool hideBanner,
                                              float checkInterval = 3.0f,
                                              float cycleInterval = 5.0f);

}  // namespace MoreGamesUI
