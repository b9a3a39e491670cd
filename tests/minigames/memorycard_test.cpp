/*
 * Checks the memory-card board from the deal to a restart, with simulated taps on a real scene and
 * time that moves in steps. A test starts a station or builds a second layer beside it, then reads
 * the cards, selection, progress and sounds. Tests that tap cards to play first run the game to
 * go, as the board takes no taps before it. What is dealt depends on the tick source or a fixed
 * seed, so tests that compare boards set these before the layer is created.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/random_seed.h"
#include "memorycard_fixture.h"

namespace minigame_test {
namespace {

// What a station should deal. Types come in pairs, so cards is twice types: 4 types make 8 cards,
// 6 make 12.
struct DealCase {
    int station;
    int types;
    size_t cards;
};

class DealTest : public MemoryCardTest, public ::testing::WithParamInterface<DealCase> {};

TEST_P(DealTest, EveryTypeTwiceInThreeColumns) {
    start(GetParam().station);
    const auto& cards = game->cards();
    ASSERT_EQ(cards.size(), GetParam().cards);
    std::map<int, int> perType;
    for (const auto& card : cards) {
        ++perType[card->index];
        EXPECT_FALSE(card->isOpen);
    }
    // With the range and count checks below this leaves no gap: four distinct types, all within 1
    // to 4, must be 1, 2, 3 and 4.
    EXPECT_EQ(perType.size(), static_cast<size_t>(GetParam().types));
    for (const auto& [type, n] : perType) {
        EXPECT_GE(type, 1);
        EXPECT_LE(type, GetParam().types);
        EXPECT_EQ(n, 2) << "type " << type;
    }
    // Card i centred at firstX + (w + 5) * ((i - 1) mod 3), firstY - h * (row - 1).
    for (size_t n = 0; n < cards.size(); ++n) {
        // The loop counts from 0 where the formula counts cards and rows from 1. Card n = 4 is in
        // column 1 of row 1, so x = 185 + 195 = 380 and y = 740 - 200 = 540.
        const auto pos = cards[n]->getPosition();
        EXPECT_FLOAT_EQ(pos.x, 185.0f + 195.0f * static_cast<float>(n % 3)) << n;
        EXPECT_FLOAT_EQ(pos.y, 740.0f - 200.0f * static_cast<float>(n / 3)) << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Stations, DealTest,
                         ::testing::Values(DealCase{2, 4, 8}, DealCase{6, 6, 12}));

TEST_F(MemoryCardTest, TheSameSourceDealsTheSameBoard) {
    start(2);
    std::vector<int> first;
    for (const auto& card : game->cards()) {
        first.push_back(card->index);
    }
    // Back to the fixture's starting value, so the second deal reads the same ticks from 1000001
    // on instead of continuing where the first stopped.
    processorTicks = 1000000;
    // This scene is built but never run, so its cards must be dealt on creation already.
    auto again =
        std::dynamic_pointer_cast<MemoryCardLayer>(rootOf(minigame_memorycard::create(host(2))));
    std::vector<int> second;
    for (const auto& card : again->cards()) {
        second.push_back(card->index);
    }
    EXPECT_EQ(first, second);
}

TEST_F(MemoryCardTest, AFixedSeedDealsTheSameBoardWhateverTheProcessorTime) {
    // Deals a fresh board of station 6 and returns its types in card order. Seed and ticks are set
    // before the creation because the deal happens there.
    auto deal = [this](std::uint32_t seed, std::uint64_t ticks) {
        engine::setFixedRandomSeed(seed);
        processorTicks = ticks;
        auto layer = std::dynamic_pointer_cast<MemoryCardLayer>(
            rootOf(minigame_memorycard::create(host(6))));
        std::vector<int> types;
        for (const auto& card : layer->cards()) {
            types.push_back(card->index);
        }
        return types;
    };
    const std::vector<int> first = deal(7, 1000000);
    EXPECT_EQ(deal(7, 4242), first);
    EXPECT_NE(deal(8, 1000000), first);
    // The seed is set outside the fixture's members, so it is cleared here to keep it from
    // reaching later tests.
    engine::setFixedRandomSeed(std::nullopt);
}

TEST_F(MemoryCardTest, AMatchingPairStaysFaceUp) {
    start(2);
    playUntilGo(*game);
    auto a = cardOfType(3, 0);
    auto b = cardOfType(3, 1);
    tapCard(a);
    EXPECT_EQ(game->selection(), a);
    tapCard(b);
    EXPECT_EQ(game->selection(), nullptr);
    // Progress counts cards, not pairs: one pair makes 2.
    EXPECT_EQ(game->progress(), 2);
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/right.mp3"), 1);
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/tap.mp3"), 2);
    // Twice the 1.5 s after which a mismatch turns back, so a pair wrongly treated as one would be
    // closed by now.
    stepSeconds(3.0);
    EXPECT_TRUE(a->isOpen);
    EXPECT_TRUE(b->isOpen);
    EXPECT_FALSE(game->isBusy());
    // A face-up card cannot be tapped again.
    tapCard(a);
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/tap.mp3"), 2);
    EXPECT_EQ(game->selection(), nullptr);
}

TEST_F(MemoryCardTest, AMismatchTurnsBackAfterOneAndAHalfSecondsAndBlocksAThirdCard) {
    start(2);
    playUntilGo(*game);
    // Three different types, so no two of these cards can match.
    auto a = cardOfType(1);
    auto b = cardOfType(2);
    auto c = cardOfType(4);
    tapCard(a);
    tapCard(a);  // the selected card itself does nothing
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/tap.mp3"), 1);
    tapCard(b);
    EXPECT_TRUE(game->isBusy());
    stepSeconds(0.6);
    EXPECT_TRUE(a->isOpen);
    EXPECT_TRUE(b->isOpen);
    tapCard(c);
    // Time enough for a card to turn, so a closed card shows that the tap was refused and not
    // merely still in progress.
    stepSeconds(0.6);
    EXPECT_FALSE(c->isOpen) << "no third card while two are open";
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/tap.mp3"), 2);
    stepSeconds(0.35);  // 1.55 s after the second card
    EXPECT_FALSE(game->isBusy());
    EXPECT_EQ(soundCount("sfx/minigames/memorycard/wrong.mp3"), 1);
    EXPECT_EQ(game->selection(), nullptr);
    stepSeconds(0.6);
    EXPECT_FALSE(a->isOpen);
    EXPECT_FALSE(b->isOpen);
    EXPECT_EQ(game->progress(), 0);
    tapCard(a);
    stepSeconds(0.6);
    EXPECT_TRUE(a->isOpen) << "tappable again";
}

TEST_F(MemoryCardTest, TheLastPairOneSecondBeforeTimeUpWins) {
    // One short of station 6, so that the win has to raise the stored progress from 5 to 6.
    storeStepIndex(5);
    start(6);
    playUntilGo(*game);
    // Five of the six pairs, 10 of 12 cards, leaving type 6 for the last second.
    for (int type = 1; type <= 5; ++type) {
        tapCard(cardOfType(type, 0));
        tapCard(cardOfType(type, 1));
    }
    EXPECT_EQ(game->progress(), 10);
    stepSeconds(29.0 - 0.05);
    ASSERT_TRUE(game->isRunning());
    EXPECT_EQ(popupOn(*game), nullptr);
    tapCard(cardOfType(6, 0));
    tapCard(cardOfType(6, 1));
    EXPECT_EQ(game->progress(), 12);
    EXPECT_FALSE(game->isRunning());
    // Runs past the moment the 30 s would have ended, so a clock left running would bring up the
    // game-over popup instead.
    stepSeconds(3.0);
    auto popup = popupOn(*game);
    ASSERT_NE(popup, nullptr);
    EXPECT_NE(panelButton(popup, popup_tag::confirm), nullptr) << "the pass popup";
    EXPECT_EQ(storedStepIndex(), 6);
}

TEST_F(MemoryCardTest, ARestartKeepsThePositionsAndTurnsEveryCardDown) {
    start(2);
    playUntilGo(*game);
    // Type and position in card order, taken before any tap, to show that a restart does not deal
    // anew.
    std::vector<std::pair<int, engine::Vec2>> before;
    for (const auto& card : game->cards()) {
        before.emplace_back(card->index, card->getPosition());
    }
    // A matched pair and one single selected card: the restart must turn down both kinds.
    tapCard(cardOfType(1, 0));
    tapCard(cardOfType(1, 1));
    tapCard(cardOfType(2, 0));
    // Past the 30 s of play, so the game-over popup is there to offer the restart.
    stepSeconds(30.5);
    press(panelButton(popupOn(*game), popup_tag::yes));
    stepSeconds(0.2);
    EXPECT_EQ(game->progress(), 0);
    EXPECT_EQ(game->selection(), nullptr);
    for (size_t n = 0; n < game->cards().size(); ++n) {
        const auto& card = game->cards()[n];
        EXPECT_FALSE(card->isOpen) << n;
        EXPECT_TRUE(card->isTouchEnabled) << n;
        EXPECT_EQ(card->index, before[n].first);
        EXPECT_FLOAT_EQ(card->getPosition().x, before[n].second.x);
        EXPECT_FLOAT_EQ(card->getPosition().y, before[n].second.y);
    }
}

}  // namespace
}  // namespace minigame_test
