#pragma once

// The memory-card minigame of a station on the minigame harness, with its cards by type:
//
//   class DealTest : public minigame_test::MemoryCardTest {};
//   TEST_F(DealTest, ...) {
//       start(2);
//       tapCard(cardOfType(1));
//       tapCard(cardOfType(1, 1));   // the second card of type 1
//   }

#include <gtest/gtest.h>

#include <memory>

#include "engine/scene.h"
#include "minigame_harness.h"
#include "minigames/memorycard/memorycard_layer.h"
#include "minigames/memorycard/scene_memorycard.h"

namespace minigame_test {

class MemoryCardTest : public MinigameTest {
  protected:
    void start(int station) {
        scene = minigame_memorycard::create(host(station));
        run(scene);
        game = std::dynamic_pointer_cast<MemoryCardLayer>(rootOf(scene));
        ASSERT_NE(game, nullptr);
    }
    // The nth card (from 0) of the type in the deal, or null.
    std::shared_ptr<MemoryCard> cardOfType(int type, int nth = 0) const {
        for (const auto& card : game->cards()) {
            if (card->index == type && nth-- == 0) {
                return card;
            }
        }
        return nullptr;
    }
    void tapCard(const std::shared_ptr<MemoryCard>& card) {
        ASSERT_NE(card, nullptr);
        tapAt(worldCentre(*card));
    }

    std::shared_ptr<engine::Scene> scene;
    std::shared_ptr<MemoryCardLayer> game;
};

}  // namespace minigame_test
