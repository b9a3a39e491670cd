#pragma once

// The whack-a-mole game's root layer: one animal at a time peeks out from behind a tree of the
// field; the game runs its full time and is won when the hits have reached the target.

#include <memory>

#include "minigames/common/minigame_layer.h"
#include "minigames/whackmole/whackmole_data.h"
#include "toolkit/sprite_layer.h"

namespace engine {
class Label;
class ParticleSystem;
}  // namespace engine

class WhackMoleLayer : public MinigameLayer {
  public:
    static constexpr int kAppearanceTag = 7201;
    static constexpr const char* kBusyKey = "whackmole.busy";

    // The board of host.station.
    static std::shared_ptr<WhackMoleLayer> create(LevelHost host);
    WhackMoleLayer(whackmole::StationValues values, LevelHost host);

    std::shared_ptr<Layer> field() const { return _field; }
    std::shared_ptr<SpriteLayer> animal() const { return _animal; }
    std::shared_ptr<engine::Label> hitCounter() const { return _hitCounter; }
    int hits() const { return progress(); }
    bool isBusy() const { return _busy; }
    // The spot the animal shows at next (0-based into whackmole::kSpots).
    int currentSpot() const { return _spot; }
    engine::Vec2 moveToPosition() const { return _moveToPosition; }
    engine::Vec2 hidingPosition() const { return _hidingPosition; }

    // A tap on the visible animal.
    void onAnimalHit();

  protected:
    void gameStep() override;
    void onTimeUp() override;
    void onLevelValuesReset() override;

  private:
    void build();
    void buildTimeBar();
    void chooseNextSpot();
    void startAppearance();
    void clearBusyLater();
    void refreshHitCounter();

    whackmole::StationValues _values;
    std::shared_ptr<Layer> _field;
    std::shared_ptr<SpriteLayer> _animal;
    std::shared_ptr<engine::Label> _hitCounter;
    std::shared_ptr<engine::ParticleSystem> _tapParticles;
    std::shared_ptr<engine::ParticleSystem> _finish;
    int _spot = 0;
    engine::Vec2 _moveToPosition{};
    engine::Vec2 _hidingPosition{};
    bool _busy = false;
};
