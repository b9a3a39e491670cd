#pragma once

// The root layer of the dress-up scene: the background with the character, the dress bench,
// the sparkles, and the garments flying from the bench onto the character.
//
// Every way out (the map button, before it asks; the next button) first saves the character as
// a transparent canvas-sized picture, which the show scene displays. The story voice stops
// when the card closes.

#include <memory>
#include <vector>

#include "dress/dress_level.h"
#include "toolkit/level_layer.h"

namespace engine {
class ParticleSystem;
}
class DressBench;
class SpriteLayer;

class DressLayer : public LevelLayer {
  public:
    static constexpr float kItemLock = 0.3f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kSparkleSeconds = 0.5f;
    static constexpr const char* kItemSound = "sfx/common/bottom icon click.mp3";

    static std::shared_ptr<DressLayer> create(const DressLevelRecord& record, LevelHost host);
    DressLayer(const DressLevelRecord& record, LevelHost host);

    std::shared_ptr<Layer> backgroundLayer() const { return _background; }
    std::shared_ptr<Layer> modelLayer() const { return _model; }
    std::shared_ptr<DressBench> bench() const { return _bench; }
    std::shared_ptr<engine::ParticleSystem> sparkles() const { return _sparkles; }
    const DressLevelRecord& record() const { return _record; }

    // The item the category takes off when it is tapped again (0 for an unknown category).
    int rememberedItem(int category) const;
    // The category whose items the item strip shows.
    int openCategory() const { return _openCategory; }

    // Opens a category: its items in the item strip, its remembered item reset.
    void reloadItems(int category);
    // What a tap on item `item` of category `category` does.
    void tapItem(int category, int item);
    // Saves the look into the writable directory.
    void saveLook() override;
    // The camera: the character larger, in the photo popup.
    void takePhoto();
    // The map button: saves the look, then asks whether to leave.
    void askForMap();
    // Next at station 5: saves the look and goes to the map.
    void goToMap();
    // Next at station 10: saves the look and goes to the show.
    void goToShow();

  protected:
    // The level's configuration, after the story card opened.
    void afterStory() override;

  private:
    void build();
    void buildBench();
    // The record of a category (1 to 6), or null.
    const DressCategory* categoryRecord(int category) const;
    // Asks the bench to open a category, as its category buttons do.
    void openBenchCategory(int category);
    void sparkle();
    std::shared_ptr<SpriteLayer> dressedLayer(int layerTag) const;

    DressLevelRecord _record;
    std::vector<int> _remembered;
    int _openCategory = 0;
    std::shared_ptr<Layer> _background;
    std::shared_ptr<Layer> _model;
    std::shared_ptr<DressBench> _bench;
    std::shared_ptr<engine::ParticleSystem> _sparkles;
};
