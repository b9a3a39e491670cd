/*
 * Checks the dialog overlay as the player meets it: drawn above the scene, answered by touches and
 * removed after the answer. Touches go through the director, so the tests also see whether the
 * scene below receives them. The overlay and answerDialog act on the same open dialog, so an
 * answer from code must clear the screen too.
 */
#include "native/desktop_utils.h"
#include "native/scene_fixture.h"
#include "native/settings.h"

namespace {

class DialogViewTest : public SceneTest {
  protected:
    void SetUp() override {
        // The scene has to exist before the utilities that draw into it; TearDown goes in the
        // reverse order.
        SceneTest::SetUp();
        native::settings().headless = true;
        utils = std::make_unique<native::DesktopUtils>();
    }
    void TearDown() override {
        utils.reset();
        native::settings() = native::Settings{};
        SceneTest::TearDown();
    }
    // Takes button numbers from 1, as answerDialog does, and returns the centre to touch. The
    // panel is looked up on each call because it disappears with its dialog.
    engine::Vec2 button(int n) {
        const auto* panel = utils->dialogView().panel();
        if (panel == nullptr) {
            ADD_FAILURE() << "no dialog on screen";
            return {};
        }
        return panel->buttonRects.at(static_cast<size_t>(n - 1)).getCenter();
    }

    std::unique_ptr<native::DesktopUtils> utils;
};

TEST_F(DialogViewTest, ClickOnAButtonAnswers) {
    std::vector<std::string> answers;
    utils->startAlertView("", "Do you want to start the journey from the very beginning?", "Yes",
                          "Cancel", [&](const std::string& r) { answers.push_back(r); });
    ASSERT_NE(utils->dialogView().panel(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 2u) << "drawn above the scene";

    // This point is outside the buttons: the touch is swallowed without an answer.
    tap({2, 2});
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(utils->isDialogOpen());
    EXPECT_TRUE(rootTouches.empty()) << "modal";

    auto& d = engine::Director::getInstance();
    const auto* panel = utils->dialogView().panel();
    ASSERT_NE(panel, nullptr);
    const auto& first = *panel->buttons.at(0);
    const engine::Color3B normal = first.getColor();
    d.dispatchTouch(engine::TouchPhase::Began, button(1));
    EXPECT_NE(first.getColor(), normal) << "drawn pressed under the finger";
    // The press began on button 1, so releasing on button 2 counts for neither.
    d.dispatchTouch(engine::TouchPhase::Ended, button(2));
    EXPECT_EQ(first.getColor(), normal);
    EXPECT_TRUE(answers.empty()) << "pressed on one button, released on another";

    tap(button(2));
    EXPECT_EQ(answers, std::vector<std::string>{"alertViewNo"});
    EXPECT_FALSE(utils->isDialogOpen());
    EXPECT_EQ(utils->dialogView().panel(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 1u);

    tap({2, 2});
    // One tap is a began and an ended touch. A total of two also shows that the tap made under the
    // dialog was not delivered late.
    EXPECT_EQ(rootTouches.size(), 2u) << "touches reach the scene again";
}

TEST_F(DialogViewTest, ReplayAnswerClosesTheOverlay) {
    bool dismissed = false;
    utils->messageBox("Photo Saved!", "Your image was saved to your Camera Roll!", "Ok",
                      [&] { dismissed = true; });
    const auto* panel = utils->dialogView().panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->buttonRects.size(), 1u);
    // Answers without a touch; the panel pointer must not be used after this.
    EXPECT_TRUE(utils->answerDialog(1));
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

}  // namespace
