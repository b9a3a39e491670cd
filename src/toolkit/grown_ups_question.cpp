/*
 * Builds a multiplication question and its answer buttons from a caller's random generator. The
 * factors give both the worded prompt and the product, then shuffled neighbours of the product
 * fill the other buttons and a final sort hides which one was placed first. All randomness comes
 * from the passed generator, so the same generator state and previous question give the same
 * result.
 */
#include "toolkit/grown_ups_question.h"

#include <algorithm>
#include <vector>

namespace grown_ups {

namespace {

constexpr const char* kPrompt = "Tap the answer:";
// The factors, in words: the left one from 3 to 9, the right one from 2 to 5.
constexpr int kLeftMin = 3;
constexpr int kLeftMax = 9;
constexpr int kRightMin = 2;
constexpr int kRightMax = 5;
// Indexed by the factor itself, so neither maximum may go above 9 without more words here.
constexpr const char* kNumberWords[] = {"zero", "one", "two",   "three", "four",
                                        "five", "six", "seven", "eight", "nine"};
// The wrong choices lie within this distance of the answer (and above 1).
constexpr int kSpread = 12;

int between(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
}

}  // namespace

Question drawQuestion(std::mt19937& random, const Question* previous) {
    Question q;
    do {
        q.left = between(random, kLeftMin, kLeftMax);
        q.right = between(random, kRightMin, kRightMax);
    } while (previous != nullptr && q.left == previous->left && q.right == previous->right);
    q.answer = q.left * q.right;
    q.prompt = kPrompt;
    q.words = std::string(kNumberWords[q.left]) + " times " + kNumberWords[q.right];
    q.text = q.prompt + " " + q.words;

    std::vector<int> others;
    // The smallest product, 6, gives 2 to 18 without 6, which is 16 candidates for five wrong
    // buttons, so the copy below cannot run short.
    for (int n = std::max(2, q.answer - kSpread); n <= q.answer + kSpread; ++n) {
        if (n != q.answer) {
            others.push_back(n);
        }
    }
    std::shuffle(others.begin(), others.end(), random);
    q.choices[0] = q.answer;
    std::copy_n(others.begin(), kChoiceCount - 1, q.choices.begin() + 1);
    std::sort(q.choices.begin(), q.choices.end());
    return q;
}

}  // namespace grown_ups
