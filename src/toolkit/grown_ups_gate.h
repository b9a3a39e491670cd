#pragma once

// The grown-ups' gate: the one way out of the game. Every link the game opens (a web page, a
// store page, the store's rating page) is asked for here; the gate shows a question over the
// scene that a reader answers and a young child cannot, and only the right answer opens it.
//
//   grown_ups::openURL(button, "https://example.org/app");   // the gate over button's scene
//   grown_ups::openStoreRatingPage(button);                  // Utils::rateUsGP once answered
//
// The gate is a popup (G::showPopup) over the scene's root layer, so it takes every touch while
// it is up. It holds a question in words ("Tap the answer: four times three"), six number
// buttons and a close button. The right number closes it and opens the link; a wrong one
// opens nothing and asks a new question, and the third wrong answer in a row closes it; the
// close button closes it with nothing opened. Every opening asks a new question, drawn from a
// generator seeded by engine::nextRandomSeed(), so a headless run with a fixed seed asks the
// same ones each time.

#include <memory>
#include <string>

#include "toolkit/grown_ups_question.h"

namespace engine {
class Node;
}

class Layer;

namespace grown_ups {

// Names of the gate's nodes, as the scene dump shows them: the panel, the close button, and
// each number button "gate-answer-N" with its number.
inline constexpr const char* kPanelName = "gate";
inline constexpr const char* kCloseName = "gate-close";
inline constexpr const char* kAnswerNamePrefix = "gate-answer-";
// Wrong answers in a row that close the gate.
inline constexpr int kWrongAnswersToClose = 3;

// Shows the gate over the scene that `from` is in; the right answer opens `url`
// (Utils::openURL). Nothing is opened when `from` is in no scene or a gate is already up.
void openURL(engine::Node& from, const std::string& url);
// The same for this app's rating page in the store (Utils::rateUsGP).
void openStoreRatingPage(engine::Node& from);

// The gate on screen, or null.
std::shared_ptr<Layer> openGate();
// The question the open gate asks (null when none is open).
const Question* openQuestion();
// Presses button `number` of the open gate as a tap would: 1 to kChoiceCount are its number
// buttons in reading order, kChoiceCount + 1 its close button. False when no gate is open or
// it has no such button. The replay's "answer N" comes here when no alert is open.
bool pressButton(int number);

}  // namespace grown_ups
