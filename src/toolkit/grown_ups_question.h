#pragma once

// The question of the grown-ups' gate: a product of two small numbers written in words, which
// a reader works out at a glance and a child who cannot read yet cannot find among the numbers
// on the buttons.
//
//   std::mt19937 random(engine::nextRandomSeed());
//   grown_ups::Question q = grown_ups::drawQuestion(random);
//   q.text;      // "Tap the answer: four times three"
//   q.choices;   // {5, 9, 12, 14, 17, 20}: ascending, q.answer (12) among them

#include <array>
#include <random>
#include <string>

namespace grown_ups {

inline constexpr int kChoiceCount = 6;

struct Question {
    int left = 0;
    int right = 0;
    int answer = 0;
    // "Tap the answer:" and "four times three".
    std::string prompt;
    std::string words;
    // prompt and words on one line, as the log shows it.
    std::string text;
    std::array<int, kChoiceCount> choices{};
};

// A new question, never the same as `previous` when one is given.
Question drawQuestion(std::mt19937& random, const Question* previous = nullptr);

}  // namespace grown_ups
