/*
 * Asks a question before an outside page is opened and runs the requested action only after the
 * right answer. present() draws a question, has build() make the popup and ties a Gate record to
 * the popup's layer; onAnswer() then finishes the gate or asks again, and finish() closes it. One
 * gate can be live at a time, found through a shared weak pointer, and the last question is
 * remembered across openings. The functions at the end look up the live gate and can press its
 * buttons from code.
 */
#include "toolkit/grown_ups_gate.h"

#include <array>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "core/canvas.h"
#include "core/utils.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/random_seed.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/dark_layer.h"
#include "toolkit/scene_services.h"
#include "toolkit/sprite_layer.h"
#include "toolkit/toolkit_tags.h"

namespace grown_ups {

namespace {

constexpr const char* kPanelPicture = "menu/gate/bg.png";
constexpr const char* kButtonPicture = "menu/gate/button.png";
constexpr const char* kClosePicture = "menu/close-small.png";
constexpr const char* kAnswerSound = "sfx/common/bottom icon click.mp3";
constexpr const char* kCloseSound = "sfx/common/share close.mp3";
constexpr const char* kFont = "Marker Felt";
// The outline colour of the game's art.
constexpr engine::Color3B kInk{58, 42, 30};

// Places inside the 540 x 440 panel: the question in its white band at the top, the number
// buttons in two rows of three below it, the close button on its top-left corner.
constexpr float kPromptSize = 34.0f;
constexpr float kWordsSize = 48.0f;
constexpr float kNumberSize = 50.0f;
constexpr engine::Vec2 kPromptCentre{270, 372};
constexpr engine::Vec2 kWordsCentre{270, 312};
constexpr engine::Vec2 kCloseCentre{20, 420};
// Three columns by two rows give room for six answers, so kChoiceCount may not go above 6 without
// another row.
constexpr std::array<float, 3> kColumns{110, 270, 430};
constexpr std::array<float, 2> kRows{198, 78};
constexpr int kAnswerPriority = 1;
constexpr int kClosePriority = 2;
// The panel on the dark layer; on the panel its labels and answers, the close button on top.
constexpr int kPanelZ = 1;
constexpr int kPartZ = 1;
constexpr int kCloseZ = 10;

// One opening of the gate, held by its layer; the buttons refer to it weakly.
struct Gate {
    std::string what;  // what the right answer opens, for the log
    std::function<void()> open;
    std::mt19937 random;
    Question question;
    // Never reset: a right answer ends the gate, so all wrong answers of one opening follow each
    // other.
    int wrongInARow = 0;
    // Set as soon as the gate is decided or its layer leaves the scene; from then on taps are
    // ignored and liveGate() no longer returns it.
    bool done = false;
    G::PopupClose close;
    // Weak, like the parts below, because the layer's exit handler holds the gate; strong pointers
    // back would keep both alive for good.
    std::weak_ptr<Layer> layer;
    std::weak_ptr<engine::Label> words;
    std::array<std::weak_ptr<ButtonLayer>, kChoiceCount> answers;
    std::weak_ptr<ButtonLayer> closeButton;
    // The veils of the popups under the gate, hidden while it is up.
    std::vector<std::weak_ptr<engine::Node>> hiddenVeils;
};

// Only observes the gate, so it empties by itself once the layer lets go of it.
std::weak_ptr<Gate>& currentGate() {
    static std::weak_ptr<Gate> gate;
    return gate;
}

// The last question asked, so that the next opening asks another.
std::optional<Question>& lastQuestion() {
    static std::optional<Question> question;
    return question;
}

// A gate that is done counts as gone even while its layer is still being removed, so a new one can
// be opened at once.
std::shared_ptr<Gate> liveGate() {
    auto gate = currentGate().lock();
    return gate && !gate->done && gate->layer.lock() ? gate : nullptr;
}

// The topmost toolkit layer above `from`: the root layer of its scene.
std::shared_ptr<Layer> rootLayerOf(engine::Node& from) {
    // Keeps overwriting the match on the way up, so the highest Layer wins and nodes of other
    // types in between are stepped over. The result is null when there is none or when it is not
    // running.
    Layer* top = nullptr;
    for (engine::Node* node = &from; node != nullptr; node = node->getParent()) {
        if (auto* layer = dynamic_cast<Layer*>(node)) {
            top = layer;
        }
    }
    if (top == nullptr || !top->isRunning()) {
        return nullptr;
    }
    return std::static_pointer_cast<Layer>(top->shared_from_this());
}

// One veil at a time: the popups already open under the gate lose theirs while it is up, so the
// gate's own veil dims the scene and those popups once.
void hideVeilsBelow(Gate& gate, const Layer& root) {
    // Looks only at the root's direct children. It runs before the gate's own layer is made, so
    // that veil is not touched.
    for (const auto& child : root.getChildren()) {
        if (dynamic_cast<const DarkLayer*>(child.get()) == nullptr) {
            continue;
        }
        auto veil = child->getChildByTag(DarkLayer::kVeilTag);
        // Only veils that were showing are recorded. With two popups open the lower one's veil is
        // already hidden, so just the upper one is noted and the lower one is not lit by mistake
        // afterwards.
        if (veil && veil->isVisible()) {
            veil->setVisible(false);
            gate.hiddenVeils.push_back(veil);
        }
    }
}

void showVeilsAgain(Gate& gate) {
    for (const auto& weak : gate.hiddenVeils) {
        if (auto veil = weak.lock()) {
            veil->setVisible(true);
        }
    }
    // Emptied so that a second call changes nothing.
    gate.hiddenVeils.clear();
}

// Reads six choices by index, so kChoiceCount may not fall below 6.
void logQuestion(const Gate& gate) {
    const auto& c = gate.question.choices;
    engine::log("grown-ups gate: %s (%d %d %d %d %d %d)", gate.question.text.c_str(), c[0], c[1],
                c[2], c[3], c[4], c[5]);
}

void drawNextQuestion(Gate& gate) {
    // The previous question is passed in by pointer and overwritten only on the next line, after
    // the new one has been drawn.
    gate.question = drawQuestion(gate.random, lastQuestion() ? &*lastQuestion() : nullptr);
    lastQuestion() = gate.question;
}

// Writes the question and its numbers on the gate.
void showQuestion(Gate& gate) {
    if (auto words = gate.words.lock()) {
        words->setString(gate.question.words);
    }
    // The buttons stay and only their numbers change. The name follows the number, so a button
    // showing 12 has the name prefix plus "12", whatever its place. The prompt label is not
    // rewritten here; build() sets it once.
    for (int i = 0; i < kChoiceCount; ++i) {
        auto button = gate.answers[static_cast<std::size_t>(i)].lock();
        if (!button) {
            continue;
        }
        const int number = gate.question.choices[static_cast<std::size_t>(i)];
        button->setName(kAnswerNamePrefix + std::to_string(number));
        if (auto label = std::dynamic_pointer_cast<engine::Label>(
                button->getChildByTag(popup_tag::gateAnswerNumber))) {
            label->setString(std::to_string(number));
        }
    }
    logQuestion(gate);
}

// The order matters: done comes first, so a tap arriving during the close is dropped, and the
// action runs last, after the popup was told to go. The callers hold a shared pointer to the gate,
// which keeps it alive even if closing frees the layer.
void finish(Gate& gate, bool passed) {
    gate.done = true;
    if (gate.close) {
        gate.close();
    }
    if (passed && gate.open) {
        gate.open();
    }
}

void onAnswer(Gate& gate, int index) {
    // Stops a second tap from running the action twice.
    if (gate.done) {
        return;
    }
    const int number = gate.question.choices[static_cast<std::size_t>(index)];
    if (number == gate.question.answer) {
        engine::log("grown-ups gate: right answer, opening %s", gate.what.c_str());
        finish(gate, true);
        return;
    }
    // Each wrong answer below the limit brings a new question, so trying the buttons one after
    // another does not lead to the answer. The one that reaches the limit closes the gate without
    // opening anything.
    ++gate.wrongInARow;
    if (gate.wrongInARow >= kWrongAnswersToClose) {
        engine::log("grown-ups gate: %d wrong answers in a row, closed; %s not opened",
                    gate.wrongInARow, gate.what.c_str());
        finish(gate, false);
        return;
    }
    engine::log("grown-ups gate: %d is not the answer", number);
    drawNextQuestion(gate);
    showQuestion(gate);
}

std::shared_ptr<engine::Label> inkLabel(const std::string& text, float size,
                                        const engine::Vec2& centre) {
    auto label = engine::Label::create(text, kFont, size);
    label->setColor(kInk);
    label->setPosition(centre);
    return label;
}

// Makes the popup around the question already drawn, but leaves the answer buttons blank;
// showQuestion() numbers them once the popup is up.
std::shared_ptr<Layer> build(const std::shared_ptr<Gate>& gate) {
    auto popup = config_popup::createFullScreenDarkLayer();

    auto panel = SpriteLayer::create(kPanelPicture);
    panel->setName(kPanelName);
    panel->setPosition({G::canvasSize.width / 2.0f, G::canvasSize.height / 2.0f});
    popup->addChild(panel, kPanelZ, popup_tag::panel);
    popup->addToTouchResponders(panel);

    panel->addChild(inkLabel(gate->question.prompt, kPromptSize, kPromptCentre), kPartZ,
                    popup_tag::gatePrompt);
    auto words = inkLabel(gate->question.words, kWordsSize, kWordsCentre);
    panel->addChild(words, kPartZ, popup_tag::gateWords);
    // Kept because the words change with every new question.
    gate->words = words;

    std::weak_ptr<Gate> weak = gate;
    for (int i = 0; i < kChoiceCount; ++i) {
        auto button = ButtonLayer::create(kButtonPicture);
        button->touchSound = kAnswerSound;
        const engine::Size size = button->getContentSize();
        // Fills the rows from the left: answer 4 (counted from 0) has column 4 % 3 = 1 and row 4 /
        // 3 = 1, so it sits at (270, 78).
        button->setPosition({kColumns[static_cast<std::size_t>(i) % kColumns.size()],
                             kRows[static_cast<std::size_t>(i) / kColumns.size()]});
        button->addChild(inkLabel("", kNumberSize, {size.width / 2.0f, size.height / 2.0f + 3.0f}),
                         kPartZ, popup_tag::gateAnswerNumber);
        button->setTouchPriority(kAnswerPriority);
        // Keeps the place, not the number; onAnswer() looks the number up at the tap, so the
        // handler stays right when the question changes.
        button->clickHandler = [weak, i](ButtonLayer&) {
            if (auto g = weak.lock()) {
                onAnswer(*g, i);
            }
        };
        panel->addChild(button, kPartZ, popup_tag::gateFirstAnswer + i);
        panel->addToTouchResponders(button);
        gate->answers[static_cast<std::size_t>(i)] = button;
    }

    auto close = ButtonLayer::create(kClosePicture);
    close->setName(kCloseName);
    close->touchSound = kCloseSound;
    close->setPosition(kCloseCentre);
    close->setTouchPriority(kClosePriority);
    close->clickHandler = [weak](ButtonLayer&) {
        auto g = weak.lock();
        if (!g || g->done) {
            return;
        }
        engine::log("grown-ups gate: closed, %s not opened", g->what.c_str());
        finish(*g, false);
    };
    panel->addChild(close, kCloseZ, popup_tag::close);
    panel->addToTouchResponders(close);
    gate->closeButton = close;
    return popup;
}

void present(engine::Node& from, const std::string& what, std::function<void()> open) {
    // A request made while a gate is up is dropped, not queued.
    if (liveGate()) {
        engine::log("grown-ups gate: already open, %s not opened", what.c_str());
        return;
    }
    auto root = rootLayerOf(from);
    if (!root) {
        engine::log("grown-ups gate: no scene to ask in, %s not opened", what.c_str());
        return;
    }
    auto gate = std::make_shared<Gate>();
    hideVeilsBelow(*gate, *root);
    gate->what = what;
    gate->open = std::move(open);
    gate->random.seed(engine::nextRandomSeed());
    // Has to come before the popup is shown, since build() reads the question.
    drawNextQuestion(*gate);
    auto layer = G::showPopup(
        [gate](G::PopupClose close) {
            gate->close = std::move(close);
            return build(gate);
        },
        root);
    // No popup came up, so no exit handler will bring the veils back; it is done here and the
    // action is dropped.
    if (!layer) {
        showVeilsAgain(*gate);
        return;
    }
    // The buttons' handlers hold the gate weakly: the layer owns it from here on.
    layer->onExitHandler = [gate](Layer&) {
        // Also covers a layer that leaves without a button press, such as when its scene goes
        // away.
        gate->done = true;
        showVeilsAgain(*gate);
    };
    gate->layer = layer;
    currentGate() = gate;
    // Needs the buttons that build() registered in the gate.
    showQuestion(*gate);
}

}  // namespace

// The address is copied into the action, because the caller's string may be gone by the time the
// question is answered.
void openURL(engine::Node& from, const std::string& url) {
    present(from, url, [url] { Utils::sharedUtils().openURL(url); });
}

void openStoreRatingPage(engine::Node& from) {
    present(from, "the store's rating page", [] { Utils::sharedUtils().rateUsGP(); });
}

std::shared_ptr<Layer> openGate() {
    auto gate = liveGate();
    return gate ? gate->layer.lock() : nullptr;
}

// Points into the live gate: a wrong answer replaces the contents in place, and the pointer
// dangles once the gate is freed, so it should not be kept.
const Question* openQuestion() {
    auto gate = liveGate();
    return gate ? &gate->question : nullptr;
}

// Numbers 1 to kChoiceCount press the answers in order and the next one presses close: 4 is
// answers[3], and with six choices 7 is the close button. True means the touches were sent, not
// that the answer was right.
bool pressButton(int number) {
    auto gate = liveGate();
    if (!gate || number < 1 || number > kChoiceCount + 1) {
        return false;
    }
    auto button = number <= kChoiceCount
                      ? gate->answers[static_cast<std::size_t>(number - 1)].lock()
                      : gate->closeButton.lock();
    if (!button) {
        return false;
    }
    const engine::Size size = button->getContentSize();
    const engine::Vec2 centre =
        button->convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
    // A full tap at the button's centre, given straight to the button instead of through the
    // layers above it. The local shared pointer keeps the button alive if the tap closes the gate.
    button->onTouch(TouchPhase::Began, centre.x, centre.y);
    button->onTouch(TouchPhase::Ended, centre.x, centre.y);
    return true;
}

}  // namespace grown_ups
