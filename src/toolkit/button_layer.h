#pragma once

// ButtonLayer: a SpriteLayer with named state sprites, a touch sound, a press pulse, dimming while
// pressed, a click callback and a minimum interval between clicks.
//
//   ButtonLayer::defaultTouchSound = "sfx/common/menu-item-click.mp3";  // class-wide, for the
//   auto play = ButtonLayer::create("home/play.png", "home/play-on.png"); // buttons made now
//   ButtonLayer::defaultTouchSound.clear();
//   play->clickHandler = [](ButtonLayer&) { ... };   // 0.2 s after the press (end of the pulse)
//   play->minClickInterval = 1;                      // not hittable for 1 s after each sequence
//   root->addChild(play);
//   root->addToTouchResponders(play);
//
// States: "normal" is the layer's sprite (tag kSpriteTag); "selected", "disabled" or any other
// name are further children. setState(name) shows that state's sprite alone and takes its size.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "toolkit/sprite_layer.h"

class ButtonLayer : public SpriteLayer {
  public:
    // Copied into each button made while it is set.
    static std::string defaultTouchSound;

    static std::shared_ptr<ButtonLayer> create(const SpriteSource& normal = {},
                                               const SpriteSource& selected = {},
                                               const SpriteSource& disabled = {});
    ButtonLayer();

    // Drawn darker from began to ended.
    bool dimOnPress = true;
    // The press plays a pulse and clicks at its end.
    bool enableOnTouchAnimation = true;
    // Click at the end of the sequence instead of at the press.
    bool doClickHandlerOnTouchEnded = false;
    // Show "selected" while pressed, "normal" afterwards.
    bool enableAutoState = false;
    // Seconds for which the button cannot be hit after each sequence.
    float minClickInterval = 0.0f;
    std::function<void(ButtonLayer&)> clickHandler;
    // Played at each press; wins over the default touch sound.
    std::string touchSound;
    // State names that have a sprite.
    std::set<std::string> _states;

    // The default touch sound this button was made with.
    const std::string& getDefaultTouchSound() const { return _defaultTouchSound; }

    virtual void setStateSprite(const SpriteSource& source, const std::string& state);
    // The sprite of a state (`normalSprite`, `selectedSprite`, ...), or null.
    std::shared_ptr<engine::Sprite> getStateSprite(const std::string& state) const;
    // Shows that state's sprite alone; a state without a sprite changes nothing.
    virtual void setState(const std::string& state);
    const std::string& getState() const { return _state; }

    bool onTouchBegan(float x, float y) override;
    void onTouchEnded(float x, float y) override;
    void applyLayoutImage(const LayoutRecord& record) override;

    bool isPressAnimationRunning() const;
    // Drops the pending end of the minimum click interval, so that the button stays as it is
    // (an owner that keeps it untouchable for a while of its own).
    void cancelClickInterval();

  protected:
    void runPressAnimation();
    // Calls the click handler when the click belongs to the press.
    void clickOnPress();

  private:
    std::string _defaultTouchSound;
    // Sprites of the states other than "normal", which is the layer's sprite.
    std::map<std::string, std::shared_ptr<engine::Sprite>> _stateSprites;
    std::string _state;
};
