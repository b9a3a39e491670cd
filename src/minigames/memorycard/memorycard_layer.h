#pragma once

// The memory-card game's root layer: a board of face-down cards hiding pairs of pictures.

#include <memory>
#include <string>
#include <vector>

#include "minigames/common/minigame_layer.h"
#include "minigames/memorycard/memorycard_data.h"
#include "toolkit/sprite_layer.h"

namespace engine {
class ParticleSystem;
}

// One card: the back or its face.
class MemoryCard : public SpriteLayer {
  public:
    static std::shared_ptr<MemoryCard> create(int index, const std::string& cardInitImg,
                                              const std::string& cardImg);
    int index = 0;
    bool isOpen = false;
    std::string cardInitImg;
    std::string cardImg;

    // Shrinks to zero width, swaps the picture and flips isOpen, grows back.
    void turn();
    // Face down at once, without the animation.
    void showBack();
};

class MemoryCardLayer : public MinigameLayer {
  public:
    static constexpr int kTurnActionTag = 7101;
    static constexpr const char* kMismatchKey = "memorycard.mismatch";

    // The board of host.station.
    static std::shared_ptr<MemoryCardLayer> create(LevelHost host);
    MemoryCardLayer(const memorycard::StationValues& values, LevelHost host);

    const std::vector<std::shared_ptr<MemoryCard>>& cards() const { return _cards; }
    std::shared_ptr<Layer> board() const { return _board; }
    bool isBusy() const { return _busy; }
    std::shared_ptr<MemoryCard> selection() const { return _selection.lock(); }

    // A tap on a card (what the card's tap handler calls).
    void onCardTap(const std::shared_ptr<MemoryCard>& card);

  protected:
    void gameStep() override;
    void resetBoard() override;

  private:
    void build();
    std::vector<int> deal() const;
    void layoutCards(const std::vector<int>& deck);
    void buildTimeBar();
    void checkWin();

    memorycard::StationValues _values;
    std::shared_ptr<Layer> _board;
    std::vector<std::shared_ptr<MemoryCard>> _cards;
    std::weak_ptr<MemoryCard> _selection;
    bool _busy = false;
    std::shared_ptr<engine::ParticleSystem> _finish;
};
