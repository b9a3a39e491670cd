/*
 * Runs a pairs game on top of the shared minigame flow. create() looks up the station, then
 * build() deals a shuffled deck, lays the cards out and hands the time bar to the base class. From
 * there accepted taps go through onCardTap(): the first card is remembered in _selection, and the
 * second either adds two to the progress or sets _busy and books the turn back. A win is looked
 * for after a matched pair and again at every tick. A restart closes the same cards where they
 * lie, without a new deal.
 */
#include "minigames/memorycard/memorycard_layer.h"

#include <algorithm>
#include <cmath>

#include "core/canvas.h"
#include "core/value_pickers.h"
#include "engine/actions.h"
#include "engine/audio_engine.h"
#include "engine/framed_bar.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "minigames/common/minigame_random.h"
#include "minigames/common/minigame_tags.h"
#include "minigames/memorycard/scene_memorycard.h"
#include "toolkit/numbered_name.h"

namespace memorycard {

// The reference points into the constant table, so it stays valid for the whole run. The fallback
// needs station 2 to remain the first row.
const StationValues& stationValues(int station) {
    for (const auto& values : kStations) {
        if (values.station == station) {
            return values;
        }
    }
    engine::log("memory cards: station %d has no board, playing station 2", station);
    return kStations[0];
}

}  // namespace memorycard

namespace {

std::string faceImage(int type) {
    return numberedName(memorycard::kBoard.imageFormat, type);
}

// Reseeds before each draw, from the processor time unless the run's seeds are fixed. size must be
// at least 1, which the loops in deal() ensure by stopping on an empty list.
int drawIndex(int size) {
    minigame_random::reseed(
        minigame_random::seedFromCount(minigame_random::processorMicroseconds()));
    return minigame_random::uniform(0, size - 1);
}

MinigameRecord recordFor(const memorycard::StationValues& values) {
    MinigameRecord record;
    record.opening.storyImage = {values.storyImage};
    record.opening.storyVoice = values.storyVoice;
    // Top left, below the banner's strip.
    record.progressPosition =
        G::iOSValue(engine::Vec2{170, 810}, engine::Vec2{170, 986}, engine::Vec2{200, 874});
    return record;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Card

std::shared_ptr<MemoryCard> MemoryCard::create(int index, const std::string& cardInitImg,
                                               const std::string& cardImg) {
    auto card = std::make_shared<MemoryCard>();
    card->index = index;
    card->cardInitImg = cardInitImg;
    card->cardImg = cardImg;
    card->setSprite(cardInitImg);
    return card;
}

// isOpen and the picture change together at the middle of the turn, after 0.25 s, when the card
// has no width. Until then isOpen holds its old value, so onCardTap() must switch touch off itself
// to refuse a second tap. The weak pointer keeps the running action from holding the card alive.
void MemoryCard::turn() {
    std::weak_ptr<MemoryCard> weak = std::static_pointer_cast<MemoryCard>(sharedLayer());
    auto flip = engine::Sequence::create(
        engine::ScaleTo::create(memorycard::kTurnHalfSeconds, 0.0f, 1.0f),
        engine::CallFunc::create([weak] {
            if (auto card = weak.lock()) {
                card->isOpen = !card->isOpen;
                card->setSprite(card->isOpen ? card->cardImg : card->cardInitImg);
            }
        }),
        engine::ScaleTo::create(memorycard::kTurnHalfSeconds, 1.0f, 1.0f));
    flip->setTag(MemoryCardLayer::kTurnActionTag);
    runAction(flip);
}

// Also works in the middle of a turn: stopping the actions prevents a late flip, and the scale is
// put back because a cut-off turn leaves the card narrow. isOpen matches the visible picture in
// either half, so testing it is enough.
void MemoryCard::showBack() {
    stopAllActions();
    setScale(1.0f);
    if (isOpen) {
        isOpen = false;
        setSprite(cardInitImg);
    }
}

// ---------------------------------------------------------------------------------------------
// Layer

std::shared_ptr<MemoryCardLayer> MemoryCardLayer::create(LevelHost host) {
    const auto& values = memorycard::stationValues(host.station);
    auto layer = std::make_shared<MemoryCardLayer>(values, std::move(host));
    // Separate from the constructor because layoutCards() asks for a shared pointer to the layer,
    // which exists only after make_shared has finished.
    layer->build();
    return layer;
}

// levelRow counts from 1, so station 6 with row 2 reads kLevels[1], which is 12 cards in 30
// seconds.
MemoryCardLayer::MemoryCardLayer(const memorycard::StationValues& values, LevelHost host)
    : MinigameLayer(recordFor(values),
                    memorycard::kLevels[static_cast<size_t>(values.levelRow - 1)], values.levelRow,
                    std::move(host)),
      _values(values) {}

void MemoryCardLayer::build() {
    buildCommon(memorycard::kBackground);
    _board = Layer::create();
    _board->setContentSize(G::canvasSize);
    _board->setScale(G::iOSValue2(0.9f, 1.0f));
    _board->setPosition(
        G::iOSValue(engine::Vec2{-60, -50}, engine::Vec2{-50, 50}, engine::Vec2{0, 0}));
    addChild(_board, minigame_z::board);
    layoutCards(deal());
    buildTimeBar();
    _finish = engine::ParticleSystem::create(memorycard::kFinishParticles);
    if (_finish) {
        _finish->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
        _finish->stopSystem();
        addChild(_finish, minigame_z::finish);
    }
}

// Returns one type number per board place. For station 2, left starts as 1, 2, 3, 4; a draw of
// index 2 takes type 3, so deck gets 3, 3 and left becomes 1, 2, 4. Erasing what was drawn keeps a
// type from being chosen twice and a card from being dealt twice.
std::vector<int> MemoryCardLayer::deal() const {
    // The types, chosen one at a time from those not chosen yet, in increasing order.
    std::vector<int> left;
    for (int type = 1; type <= _values.allCardTypes; ++type) {
        left.push_back(type);
    }
    std::vector<int> deck;
    for (int n = 0; n < _values.usedCardTypes && !left.empty(); ++n) {
        const int at = drawIndex(static_cast<int>(left.size()));
        deck.push_back(left[static_cast<size_t>(at)]);
        deck.push_back(left[static_cast<size_t>(at)]);
        left.erase(left.begin() + at);
    }
    // Every type twice, in the order chosen; the positions draw from what is left.
    std::vector<int> positions;
    // Stops at count or at an empty deck, whichever comes first, so too large a count gives fewer
    // cards instead of a draw from nothing.
    while (static_cast<int>(positions.size()) < _values.count && !deck.empty()) {
        const int at = drawIndex(static_cast<int>(deck.size()));
        positions.push_back(deck[static_cast<size_t>(at)]);
        deck.erase(deck.begin() + at);
    }
    return positions;
}

void MemoryCardLayer::layoutCards(const std::vector<int>& deck) {
    const auto& board = memorycard::kBoard;
    std::weak_ptr<MemoryCardLayer> weak = std::static_pointer_cast<MemoryCardLayer>(sharedLayer());
    for (size_t n = 0; n < deck.size(); ++n) {
        const int i = static_cast<int>(n) + 1;
        auto card = MemoryCard::create(deck[n], board.image0, faceImage(deck[n]));
        const engine::Size size = card->getContentSize();
        // Places run left to right, then down. Card 5 of three columns has (5 - 1) % 3 = 1, the
        // second column, and ceil(5 / 3) - 1 = 1, the second row.
        const float x = board.firstX +
                        (size.width + board.offsetX) * static_cast<float>((i - 1) % board.column);
        const float y =
            board.firstY -
            (size.height + board.offsetY) *
                (std::ceil(static_cast<float>(i) / static_cast<float>(board.column)) - 1.0f);
        card->setPosition({x, y});
        std::weak_ptr<MemoryCard> weakCard = card;
        // The card stores this handler, so a strong pointer to the card would make it own itself
        // and never be freed.
        card->tapHandler = [weak, weakCard](Layer&) {
            auto self = weak.lock();
            auto c = weakCard.lock();
            if (self && c) {
                self->onCardTap(c);
            }
        };
        _board->addChild(card, minigame_z::card);
        addToTouchResponders(card);
        _cards.push_back(card);
    }
}

void MemoryCardLayer::buildTimeBar() {
    auto bg = engine::Sprite::create(memorycard::kProgressBg);
    bg->setScale(G::iOSValue2(0.8f, 1.0f));
    bg->setPosition(record().progressPosition);
    addChild(bg, minigame_z::timeBar);
    setTimeBar(engine::addBarToFrame(*bg, {.image = memorycard::kProgressBar}));
}

void MemoryCardLayer::onCardTap(const std::shared_ptr<MemoryCard>& card) {
    if (!isRunning() || _busy || !card || card->isOpen || !card->isTouchEnabled) {
        return;
    }
    engine::AudioEngine::getInstance().playEffect(memorycard::kTapSound);
    card->turn();
    card->isTouchEnabled = false;
    auto selected = _selection.lock();
    if (!selected) {
        _selection = card;
        return;
    }
    // index is the picture type from deal(), not the card's place, so equal values mean a pair.
    // Both cards stay open with touch off until a restart.
    if (selected->index == card->index) {
        _selection.reset();
        setProgress(progress() + 2);
        checkWin();
        engine::AudioEngine::getInstance().playEffect(memorycard::kRightSound);
        return;
    }
    // Blocks every card until the timer fires, so no third card can be opened beside an unmatched
    // pair.
    _busy = true;
    std::weak_ptr<MemoryCard> first = selected;
    std::weak_ptr<MemoryCard> second = card;
    std::weak_ptr<MemoryCardLayer> weak = std::static_pointer_cast<MemoryCardLayer>(sharedLayer());
    scheduleOnce(
        [weak, first, second](float) {
            auto self = weak.lock();
            if (!self) {
                return;
            }
            for (const auto& w : {first, second}) {
                if (auto c = w.lock()) {
                    c->turn();
                    c->isTouchEnabled = true;
                }
            }
            self->_selection.reset();
            self->_busy = false;
            engine::AudioEngine::getInstance().playEffect(memorycard::kWrongSound);
        },
        memorycard::kMismatchSeconds, kMismatchKey);
}

void MemoryCardLayer::gameStep() {
    checkWin();
}

void MemoryCardLayer::checkWin() {
    if (!isRunning() || progress() < target()) {
        return;
    }
    engine::log("######## has finish all ########");
    win();
}

// The booked turn back has to go first: turn() toggles, so if it fired after the restart it would
// open cards that were just closed. Matched cards get their touch back here too.
void MemoryCardLayer::resetBoard() {
    // A pair still waiting to turn back is turned back now.
    unschedule(kMismatchKey);
    _busy = false;
    _selection.reset();
    for (const auto& card : _cards) {
        card->showBack();
        card->isTouchEnabled = true;
    }
}

namespace minigame_memorycard {

std::shared_ptr<engine::Scene> create(const LevelHost& host) {
    return levelScene(MemoryCardLayer::create(host));
}

}  // namespace minigame_memorycard
