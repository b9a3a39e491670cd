#pragma once

// The root layer every station's scene derives from (care, dress-up, minigame). It owns what
// all levels do alike:
//   - the opening, once per scene: the music, the banner, the story card and its narration,
//     played 1 s after the card opens and governed by the kind's `Narration` rule;
//   - the leave question (save the look first, then "yes" leaves for the map);
//   - the pass: the station's progress raised, the pass popup;
//   - leaving for the map with the station's advertisement (host.mapAd).
// A level kind supplies its opening record and rule, and overrides the hooks it needs:
//   beforeStory() / afterStory()  its own set-up, around the story card, on the first entry;
//   storyClosed()                 after the card closed (the minigames start their count-down);
//   saveLook()                    draws the character into its saved-look files;
//   beforeLeaving()               last work before the scene is left for the map.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/layer.h"
#include "toolkit/level_host.h"

// What happens to the story voice when the card closes.
enum class Narration {
    // Stopped when the card closes while it plays (dress-up).
    stopsWithCard,
    // Stopped when the card closes by itself; a card closed by its button before the voice
    // started leaves the voice to start and play to its end (care).
    outlivesEarlyClose,
    // Never stopped: the voices end before the count-down's "Three!" (minigames).
    playsToEnd,
};

// The opening of a level, as its record gives it.
struct LevelOpening {
    std::string music{};  // background music, looped; empty: the music goes on
    // [0] the story card's picture, [1] optional close button; empty: no card, no voice.
    std::vector<std::string> storyImage{};
    std::string storyVoice{};       // played 1 s after the card opens; empty: none
    std::string storyCloseSound{};  // played when the card closes; empty: none
};

namespace engine {
class Scene;
}

class LevelLayer : public Layer {
  public:
    static constexpr float kStoryVoiceDelay = 1.0f;

    // `kind` names the level kind in log lines ("care", "dress", "minigame").
    LevelLayer(const char* kind, LevelOpening opening, Narration narration, LevelHost host);

    // The station this scene was opened for (from the station table, through the host).
    int station() const { return _host.station; }
    const LevelHost& host() const { return _host; }
    const LevelOpening& opening() const { return _opening; }

    // Saves the look, then asks whether to leave for the map; "yes" leaves with the station's
    // advertisement, "no" calls `onNo` (may be empty). `pictures` replaces the question's art.
    void askToLeave(std::function<void()> onNo = {},
                    const std::optional<std::vector<std::string>>& pictures = {});
    // Leaves for the map with the station's advertisement, or with `ad`.
    void leaveForMap();
    void leaveForMap(MapAd ad);
    // The pass popup over this layer; its confirm button leaves for the map with `ad`.
    void showPass(MapAd ad);

    virtual void saveLook() {}

    void onEnter() override;

  protected:
    virtual void beforeStory() {}
    virtual void afterStory() {}
    virtual void storyClosed() {}
    virtual void beforeLeaving() {}

  private:
    void showStoryCard();

    const char* _kind;
    LevelOpening _opening;
    Narration _narration;
    LevelHost _host;
    unsigned _storyVoiceHandle = 0;
    // The story card was closed by its button before its narration started.
    bool _narrationOutlivesCard = false;
    bool _entered = false;
};

// A new scene holding `root`: what every station's scene factory returns.
std::shared_ptr<engine::Scene> levelScene(std::shared_ptr<LevelLayer> root);
