/*
 * Shows popups over a covered scene, presses their buttons by tag or picture and steps time to see
 * in which order answers, messages and closing happen. G::showPopup gives each factory a close
 * callback, and several tests wrap it to note when it is called. The recording utils and ads
 * objects stand for the device: a test reads what they were asked and plays back the album's
 * answer or the message box's dismissal itself. A press returns once the click is delivered, so
 * tests step further before they expect a popup to be gone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/color_layer.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/render_texture.h"
#include "support/file_size_limit.h"
#include "support/flow_fixture.h"
#include "toolkit/button_layer.h"
#include "toolkit/config_popup.h"
#include "toolkit/game_pass.h"
#include "toolkit/sprite_layer.h"
#include "toolkit/toolkit_tags.h"

namespace flow_test {
namespace {

// `tapsBelow` counts touches that reach the scene underneath, so a popup that covers it properly
// leaves the count at 0.
class PopupTest : public CoveredSceneTest {
  protected:
    std::shared_ptr<Layer> present(const G::PopupFactory& factory, bool hideBanner = false) {
        return G::showPopup(factory, root, hideBanner);
    }
    // Presses a button and lets its pulse end (the standard press clicks after 0.2 s).
    void press(const std::shared_ptr<Layer>& button) {
        // After 0.25 s the click has been delivered, but a closing that it started may still be
        // running. Tests that expect the popup gone step another 0.2 s.
        tapAt(worldCentre(*button));
        stepSeconds(0.25);
    }
    // The test's own pointer keeps a closed popup alive, so its place under the root is what
    // tells.
    bool isUp(const std::shared_ptr<Layer>& popup) const {
        return popup->getParent() == root.get();
    }
};

TEST_F(PopupTest, DarkLayerCoversTheCanvasAndSwallowsTouches) {
    auto popup = present([](G::PopupClose) { return config_popup::createFullScreenDarkLayer(); });
    stepSeconds(0.3);
    EXPECT_FLOAT_EQ(popup->getContentSize().width, G::canvasSize.width);
    EXPECT_FLOAT_EQ(popup->getContentSize().height, G::canvasSize.height);
    std::shared_ptr<engine::ColorLayer> veil;
    for (const auto& child : popup->getChildren()) {
        // The veil is found by its type because it has no tag here. The check on the front child
        // below makes sure it is also the one drawn first.
        if (auto c = std::dynamic_pointer_cast<engine::ColorLayer>(child)) {
            veil = c;
        }
    }
    ASSERT_NE(veil, nullptr);
    // 153 of 255 is 60 percent.
    EXPECT_EQ(veil->getOpacity(), 153);
    EXPECT_EQ(veil->getColor().r, 0);
    EXPECT_EQ(popup->getChildren().front(), veil) << "drawn behind everything";

    // Two taps near opposite corners show that the whole canvas is covered and not just the
    // middle.
    tapAt({100, 100});
    tapAt({G::canvasSize.width - 5, G::canvasSize.height - 5});
    EXPECT_EQ(tapsBelow, 0);
}

// Tests and tools press the buttons of whatever popup is on top by their tag: a tag names one
// part on every popup, so that "yes" is never the pass popup's close.
TEST_F(PopupTest, APopupTagNamesOnePartOnEveryPopup) {
    int continued = 0;
    minigame_common::gamePass(root, [&continued] { ++continued; });
    stepSeconds(0.3);
    auto pass = popupOn(*root);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(panelButton(pass, popup_tag::yes), nullptr);
    EXPECT_EQ(panelButton(pass, popup_tag::no), nullptr);
    ASSERT_NE(panelButton(pass, popup_tag::close), nullptr);
    ASSERT_NE(panelButton(pass, popup_tag::confirm), nullptr);
    press(panelButton(pass, popup_tag::close));
    // The press has only delivered the click; this step lets the closing finish.
    stepSeconds(0.2);
    EXPECT_FALSE(isUp(pass));
    EXPECT_EQ(continued, 0) << "the close button only closes";

    std::string answer;
    auto remind = present([&answer](G::PopupClose close) {
        return config_popup::createRemind(std::move(close),
                                          [&answer](const std::string& a) { answer = a; });
    });
    stepSeconds(0.3);
    EXPECT_EQ(panelButton(remind, popup_tag::confirm), nullptr);
    EXPECT_EQ(panelButton(remind, popup_tag::close), nullptr);
    ASSERT_NE(panelButton(remind, popup_tag::no), nullptr);
    press(panelButton(remind, popup_tag::yes));
    EXPECT_EQ(answer, "yes");
}

// `answer` serves three times: as the string the popup must report, as the key to the expected
// button position and as the name of the test case.
struct RemindCase {
    const char* answer;
    const char* buttonPicture;
};

class RemindTest : public PopupTest, public ::testing::WithParamInterface<RemindCase> {};

TEST_P(RemindTest, AnswerIsDeliveredBeforeThePopupCloses) {
    const RemindCase& c = GetParam();
    std::vector<std::string> answers;
    // These start at the opposite of what is expected, so the test also fails when the answer
    // callback never runs.
    bool upWhenAnswered = false;
    bool closedWhenAnswered = true;
    bool closeCalled = false;
    // Declared before present() because the answer callback refers to it. The variable is filled
    // when present() returns, well before a button can be pressed.
    std::shared_ptr<Layer> popup;
    popup = present([&](G::PopupClose close) {
        return config_popup::createRemind(
            [&closeCalled, close] {
                // The flag is set before the real close, so the answer callback can tell whether
                // closing had already been asked for.
                closeCalled = true;
                close();
            },
            [&](const std::string& answer) {
                answers.push_back(answer);
                upWhenAnswered = isUp(popup);
                closedWhenAnswered = closeCalled;
            });
    });
    stepSeconds(0.3);

    // The background sits on the visible centre and holds the two buttons at their places.
    ASSERT_EQ(popup->touchResponders.size(), 1u);
    // The popup's one touch responder is its background. Responders are held weakly, so each is
    // locked before use.
    auto background = std::dynamic_pointer_cast<SpriteLayer>(popup->touchResponders[0].lock());
    ASSERT_NE(background, nullptr);
    const engine::Vec2 centre = worldCentre(*background);
    EXPECT_NEAR(centre.x, G::visibleCenter.x, 0.5f);
    EXPECT_NEAR(centre.y, G::visibleCenter.y, 0.5f);
    std::shared_ptr<ButtonLayer> button;
    for (const auto& weak : background->touchResponders) {
        auto b = std::dynamic_pointer_cast<ButtonLayer>(weak.lock());
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->getTouchPriority(), 1);
        EXPECT_EQ(b->touchSound, "sfx/common/share close.mp3");
        // The cache gives back the same texture for the same path, so comparing the pointers tells
        // which picture a button shows.
        if (b->getStateSprite("normal")->getTexture() ==
            engine::TextureCache::getInstance().addImage(c.buttonPicture)) {
            button = b;
        }
    }
    ASSERT_NE(button, nullptr);
    const engine::Rect box = button->getBoundingBox();
    // "no" is the left button and "yes" the right one, both at the same height.
    EXPECT_FLOAT_EQ(box.getMinX(), std::string(c.answer) == "no" ? 92.0f : 286.0f);
    EXPECT_FLOAT_EQ(box.getMinY(), 62.0f);

    press(button);
    // Comparing the whole list also rules out a second delivery of the answer.
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_TRUE(upWhenAnswered);
    EXPECT_FALSE(closedWhenAnswered) << "answered before the close was asked for";
    EXPECT_TRUE(closeCalled);
    stepSeconds(0.2);
    EXPECT_FALSE(isUp(popup));
    EXPECT_EQ(tapsBelow, 0);
}

const RemindCase kRemindCases[] = {{"yes", "menu/remind/1.png"}, {"no", "menu/remind/2.png"}};

// gtest allows only letters, digits and underscores in these names, which "yes" and "no" satisfy.
// The case then shows up by its answer instead of by a number.
std::string remindCaseName(const ::testing::TestParamInfo<RemindCase>& param) {
    return param.param.answer;
}

INSTANTIATE_TEST_SUITE_P(Answers, RemindTest, ::testing::ValuesIn(kRemindCases), remindCaseName);

TEST_F(PopupTest, RemindTakesItsPicturesFromTheList) {
    const std::vector<std::string> pictures{"menu/share/i4.png", "menu/share/1.png",
                                            "menu/close-small.png"};
    auto popup = present([&](G::PopupClose close) {
        return config_popup::createRemind(
            close, [](const std::string&) {}, pictures);
    });
    // No time is stepped, because the picture is set when the popup is built and nothing is
    // pressed.
    auto background = std::dynamic_pointer_cast<SpriteLayer>(popup->touchResponders[0].lock());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getSprite()->getTexture(),
              engine::TextureCache::getInstance().addImage("menu/share/i4.png"));
}

// Each test starts with the save popup open, the banner hidden and no photo written yet. `closes`
// counts requests to close, separately from whether the popup has left the root.
class SaveImageTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        // A canvas-sized picture in one plain colour stands for the child's drawing, so repeated
        // saves have the same content.
        auto render = engine::RenderTexture::create(static_cast<int>(G::canvasSize.width),
                                                    static_cast<int>(G::canvasSize.height));
        render->clear(engine::Color4B{40, 120, 200, 255});
        picture = render->getTexture();
        popup = present(
            [this](G::PopupClose close) {
                return config_popup::createSaveImage(picture, [this, close] {
                    ++closes;
                    close();
                });
            },
            true);
        stepSeconds(0.3);
        saveButton =
            std::dynamic_pointer_cast<ButtonLayer>(popup->getChildByTag(popup_tag::photoSave));
        closeButton =
            std::dynamic_pointer_cast<ButtonLayer>(popup->getChildByTag(popup_tag::close));
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use both
        // buttons without checking them.
        ASSERT_NE(saveButton, nullptr);
        ASSERT_NE(closeButton, nullptr);
    }
    std::filesystem::path photoFile() const { return writable / "screenshot.jpg"; }

    std::shared_ptr<engine::Texture> picture;
    std::shared_ptr<Layer> popup;
    std::shared_ptr<ButtonLayer> saveButton;
    std::shared_ptr<ButtonLayer> closeButton;
    int closes = 0;
};

TEST_F(SaveImageTest, SaveWritesThePhotoCopiesItToTheAlbumAndClosesAfterTheMessage) {
    // The popup was presented with hideBanner set, so the presenter has taken the banner away.
    EXPECT_FALSE(ads->banner);
    press(saveButton);
    ASSERT_TRUE(std::filesystem::exists(photoFile()));
    ASSERT_EQ(utils->albumPaths.size(), 1u);
    EXPECT_EQ(utils->albumPaths[0], photoFile().string());

    // The album answers only when the test says so. Until then the popup just waits with the photo
    // already on disk.
    utils->albumCallback("saveToPhotosAlbumSuccess");
    // 0.15 s stays short of the 0.2 s delay and the further 0.1 s goes past it, so the two checks
    // bracket the message.
    stepSeconds(0.15);
    EXPECT_TRUE(utils->messageBoxes.empty()) << "the message comes 0.2 s later";
    stepSeconds(0.1);
    ASSERT_EQ(utils->messageBoxes.size(), 1u);
    EXPECT_EQ(utils->messageBoxes[0].title, "Photo Saved!");
    EXPECT_EQ(utils->messageBoxes[0].message, "Your image was saved to your Camera Roll!");
    EXPECT_EQ(utils->messageBoxes[0].button, "Ok");
    EXPECT_TRUE(isUp(popup)) << "open until the box is dismissed";
    EXPECT_EQ(closes, 0);

    // Calling the box's callback is the child's tap on "Ok", and this is what finally asks for the
    // close.
    utils->messageBoxes[0].callback();
    stepSeconds(0.2);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(isUp(popup));
    EXPECT_TRUE(ads->banner) << "the presenter shows the banner again";
}

TEST_F(SaveImageTest, EverySaveRewritesTheSameFile) {
    press(saveButton);
    ASSERT_TRUE(std::filesystem::exists(photoFile()));
    // With the first photo deleted, a file found afterwards can only come from the second press.
    std::filesystem::remove(photoFile());
    stepSeconds(1.0);
    press(saveButton);
    EXPECT_TRUE(std::filesystem::exists(photoFile()));
    EXPECT_EQ(utils->albumPaths.size(), 2u);
}

TEST_F(SaveImageTest, AnAlbumFailureShowsNothingAndKeepsThePopup) {
    press(saveButton);
    utils->albumCallback("saveToPhotosAlbumFailed");
    // Well past the 0.2 s after which the success message would have come.
    stepSeconds(1.0);
    EXPECT_TRUE(utils->messageBoxes.empty());
    EXPECT_TRUE(isUp(popup));
    EXPECT_EQ(closes, 0);
}

TEST_F(SaveImageTest, AnUnwritablePhotoAsksNothingOfTheAlbum) {
    // The writable "directory" is a plain file: nothing can be written below it.
    const std::filesystem::path blocker = writable / "blocker";
    std::ofstream(blocker) << "x";
    // The path changes after the popup was built, so this also shows that the save looks it up
    // when the button is pressed.
    engine::FileUtils::getInstance().setWritablePath(blocker.string() + "/");
    press(saveButton);
    EXPECT_TRUE(utils->albumPaths.empty());
    stepSeconds(0.5);
    EXPECT_TRUE(utils->messageBoxes.empty());
    EXPECT_TRUE(isUp(popup));
}

// On a full disk (a file size limit in a child process) the photo is not half written: the old
// one stays, the album is not asked and nothing tells the child it was saved.
TEST_F(SaveImageTest, AFullDiskKeepsTheOldPhotoAndSaysNothingWasSaved) {
    // This save runs without a limit and supplies the old photo that has to survive.
    press(saveButton);
    ASSERT_EQ(utils->albumPaths.size(), 1u);
    const auto before = engine::FileUtils::getInstance().getDataFromFile(photoFile().string());
    ASSERT_GT(before.size(), 1024u);
    // The picture is unchanged, so a new photo needs about the old size and half of it cannot hold
    // it. The child works on its own copy of memory, so what happens there can come back only as a
    // status.
    const int status = test_support::withFileSizeLimit(before.size() / 2, [&] {
        engine::LogCapture logs;
        stepSeconds(1.0);
        press(saveButton);
        stepSeconds(0.5);
        // Each failed check sets its own bit, so a status of 5 means that the album was asked and
        // the popup closed. The one album path allowed here is from the first save, which the
        // child took over.
        return (utils->albumPaths.size() == 1 ? 0 : 1) | (utils->messageBoxes.empty() ? 0 : 2) |
               (isUp(popup) ? 0 : 4) |
               (logs.contains("createSaveImage: \"screenshot.jpg\" could not be written") ? 0 : 8);
    });
    EXPECT_EQ(status, 0) << "1: the album was asked, 2: a message, 4: closed, 8: not logged";
    // Unlike the objects in memory, the disk is shared with the child, so the parent can compare
    // the file itself.
    EXPECT_EQ(engine::FileUtils::getInstance().getDataFromFile(photoFile().string()), before);
    // A leftover temporary file would keep taking up space on a disk that is already full.
    EXPECT_FALSE(std::filesystem::exists(photoFile().string() + ".tmp"));
}

TEST_F(SaveImageTest, CloseButtonClosesAtOnce) {
    press(closeButton);
    // The request comes with the click, with no message box in between. The step after it only
    // lets the closing finish.
    EXPECT_EQ(closes, 1);
    stepSeconds(0.2);
    EXPECT_FALSE(isUp(popup));
    EXPECT_TRUE(utils->albumPaths.empty());
}

}  // namespace
}  // namespace flow_test
