#pragma once

// HomeLayer: the home scene's root layer. It shows the background (its lower-left corner on the
// origin), the group of five figures, the title and the play button, and starts the music, the
// jingle, the news blast (first entry of the run only) and the entrance animations when the
// scene is entered.

#include <memory>

#include "engine/math.h"
#include "toolkit/sprite_layer.h"

class ButtonLayer;

class HomeLayer : public SpriteLayer {
  public:
    static constexpr const char* kMusic = "sfx/bgs/Home+Map+Show.mp3";
    static constexpr const char* kJingle = "sfx/bgs/1 - Wumbletrek.mp3";
    static constexpr const char* kClickSound = "sfx/common/menu-item-click.mp3";
    static constexpr float kJingleDelay = 0.5f;
    static constexpr float kNewsBlastDelay = 1.5f;
    static constexpr float kMinClickInterval = 1.0f;
    static constexpr float kFadeToLoading = 0.2f;

    static std::shared_ptr<HomeLayer> create();

    std::shared_ptr<SpriteLayer> group;
    std::shared_ptr<SpriteLayer> title;
    std::shared_ptr<ButtonLayer> playButton;

    void onEnter() override;

    // What a press on the play button does: squash, then leave through the loading scene for
    // the journey map.
    void onPlay(ButtonLayer& button);

  private:
    void build();
    void startEntranceAnimations();
    float _playRestScale = 1.0f;
};
