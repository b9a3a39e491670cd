/*
 * Runs DesktopUtils headless and checks what callers can observe: dialog answers, files in the
 * album, logged links, node colours and hit tests. Dialogs are answered in code by button number,
 * and album results arrive when the director drains its tasks. Settings, file utilities and the
 * director are process-wide, so the fixture sets them up before each of its tests and resets them
 * afterwards. The last test needs none of this and checks the mapping from platform name and
 * screen size to a target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "native/desktop_utils.h"
#include "native/settings.h"

namespace fs = std::filesystem;

namespace {

class DesktopUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        writable = fs::path(::testing::TempDir()) / ("desktop-utils-" + std::to_string(::getpid()));
        // Process ids are reused, so a folder left by an earlier run is removed first.
        fs::remove_all(writable);
        fs::create_directories(writable);
        engine::FileUtils::getInstance().setWritablePath(writable.string() + "/");
        native::settings() = native::Settings{};
        // Headless is switched on before the object under test is built.
        native::settings().headless = true;
        utils = std::make_unique<native::DesktopUtils>();
    }
    void TearDown() override {
        // Destroyed first, while the settings, director and file utilities it may still use are in
        // place.
        utils.reset();
        native::settings() = native::Settings{};
        engine::Director::resetInstance();
        engine::FileUtils::resetInstance();
        fs::remove_all(writable);
    }

    fs::path writable;
    std::unique_ptr<native::DesktopUtils> utils;
};

TEST_F(DesktopUtilsTest, AlertAnswersAndQueuedDialogs) {
    std::vector<std::string> answers;
    bool boxDismissed = false;
    utils->startAlertView("", "Start again?", "Yes", "Cancel",
                          [&](const std::string& r) { answers.push_back(r); });
    // The alert is still open, so this box has to wait behind it.
    utils->messageBox("Photo Saved!", "Saved", "Ok", [&] { boxDismissed = true; });

    ASSERT_TRUE(utils->isDialogOpen());
    EXPECT_EQ(utils->dialogs().openDialog()->message, "Start again?");
    // Buttons count from 1, so with two buttons both 3 and 0 are refused, and the dialog stays
    // open without calling back.
    EXPECT_FALSE(utils->answerDialog(3)) << "no third button";
    EXPECT_FALSE(utils->answerDialog(0));
    EXPECT_TRUE(answers.empty());

    EXPECT_TRUE(utils->answerDialog(2));
    // The answer follows the button's position, not its caption: the second button reads "Cancel"
    // but reports alertViewNo.
    EXPECT_EQ(answers, (std::vector<std::string>{"alertViewNo"}));
    // The waiting box comes up next.
    ASSERT_TRUE(utils->isDialogOpen());
    EXPECT_EQ(utils->dialogs().openDialog()->buttons, (std::vector<std::string>{"Ok"}));
    EXPECT_FALSE(boxDismissed);
    EXPECT_TRUE(utils->answerDialog(1));
    EXPECT_TRUE(boxDismissed);
    EXPECT_FALSE(utils->isDialogOpen());
    // With no dialog open, an answer is refused and the box's callback is not run again.
    EXPECT_FALSE(utils->answerDialog(1));

    utils->startAlertView("", "Again?", "Yes", "No",
                          [&](const std::string& r) { answers.push_back(r); });
    utils->answerDialog(1);
    EXPECT_EQ(answers.back(), "alertViewYes");
}

TEST_F(DesktopUtilsTest, AnswerCallbackMayOpenTheNextDialog) {
    int opened = 0;
    // The callback opens a dialog while the first answer is still being handled, so answerDialog
    // must cope with the queue changing under it.
    utils->messageBox("", "first", "Ok", [&] {
        ++opened;
        utils->messageBox("", "second", "Ok", [&] { ++opened; });
    });
    utils->answerDialog(1);
    ASSERT_TRUE(utils->isDialogOpen());
    EXPECT_EQ(utils->dialogs().openDialog()->message, "second");
    utils->answerDialog(1);
    // One from each callback; a first callback run twice would give a higher count.
    EXPECT_EQ(opened, 2);
}

TEST_F(DesktopUtilsTest, PhotoAlbumKeepsEveryPhoto) {
    fs::path shot = writable / "screenshot.jpg";
    // The unnamed stream closes at the end of the statement, so the content is on disk before the
    // copy.
    std::ofstream(shot) << "jpeg";
    std::vector<std::string> results;
    auto cb = [&](const std::string& r) { results.push_back(r); };
    // Saving the same source twice must not overwrite: the copies become screenshot-1.jpg and
    // screenshot-2.jpg.
    utils->saveToPhotosAlbum(shot.string(), cb);
    utils->saveToPhotosAlbum(shot.string(), cb);
    utils->saveToPhotosAlbum((writable / "missing.jpg").string(), cb);
    EXPECT_TRUE(results.empty()) << "answered between frames";
    // Answers are queued as director tasks and run here in the order of the calls, the failed one
    // included.
    engine::Director::getInstance().drainTasks();
    EXPECT_EQ(results,
              (std::vector<std::string>{"saveToPhotosAlbumSuccess", "saveToPhotosAlbumSuccess",
                                        "saveToPhotosAlbumFailed"}));
    EXPECT_TRUE(fs::exists(writable / "album" / "screenshot-1.jpg"));
    EXPECT_TRUE(fs::exists(writable / "album" / "screenshot-2.jpg"));

    native::settings().albumDirectory = (writable / "Pictures").string();
    // Numbering starts at 1 again in the new folder. The tasks are not drained before the check,
    // so the copy itself is made inside the call and only the answer is deferred.
    native::DesktopUtils other;
    other.saveToPhotosAlbum(shot.string(), cb);
    EXPECT_TRUE(fs::exists(writable / "Pictures" / "screenshot-1.jpg"));
}

TEST_F(DesktopUtilsTest, LinksAndStorePage) {
    engine::LogCapture capture;
    utils->openURL("https://example.org/more");
    // A file address is refused and logged, while the store page's market scheme below gets
    // through.
    utils->openURL("file:///etc/passwd");
    utils->rateUsGP();
    EXPECT_TRUE(capture.contains("openURL: https://example.org/more"));
    EXPECT_TRUE(capture.contains("refused file:///etc/passwd"));
    EXPECT_TRUE(capture.contains("openURL: market://details?id="));
}

TEST_F(DesktopUtilsTest, PauseAndResumeTheDirector) {
    auto& director = engine::Director::getInstance();
    utils->pauseGame();
    EXPECT_TRUE(director.isPaused());
    utils->resumeGame();
    EXPECT_FALSE(director.isPaused());
}

TEST_F(DesktopUtilsTest, ColorDimRestoresTheColour) {
    auto node = engine::Node::create();
    node->setColor({200, 100, 50});
    utils->setColorDim(*node, true);
    engine::Color3B dimmed = node->getColor();
    EXPECT_LT(dimmed.r, 200);
    EXPECT_LT(dimmed.g, 100);
    // Dimming must work from the remembered colour, not the current one, or repeated calls would
    // darken the node and lose the original.
    utils->setColorDim(*node, true);
    EXPECT_EQ(node->getColor(), dimmed) << "dimming twice does not darken further";
    utils->setColorDim(*node, false);
    EXPECT_EQ(node->getColor(), (engine::Color3B{200, 100, 50}));
    // Restoring a node that is not dimmed has to leave its colour alone.
    utils->setColorDim(*node, false);
    EXPECT_EQ(node->getColor(), (engine::Color3B{200, 100, 50}));
}

TEST_F(DesktopUtilsTest, MoreGamesAddressComesFromTheSettings) {
    EXPECT_EQ(utils->moreGamesURL(), "");
    ::setenv("SAFARI_MORE_GAMES_URL", "https://feed.example/apps?id=1", 1);
    // The order is explicit value, then environment variable, then an empty string. The variable
    // is read on every call, since unsetting it below takes effect at once.
    EXPECT_EQ(native::resolveMoreGamesURL(std::nullopt), "https://feed.example/apps?id=1");
    EXPECT_EQ(native::resolveMoreGamesURL("https://cli.example/?a=b"), "https://cli.example/?a=b");
    ::unsetenv("SAFARI_MORE_GAMES_URL");
    EXPECT_EQ(native::resolveMoreGamesURL(std::nullopt), "");
    // The object was built in SetUp, so this shows that the setting is read at the time of the
    // call.
    native::settings().moreGamesURL = "https://cli.example/?a=b";
    EXPECT_EQ(utils->moreGamesURL(), "https://cli.example/?a=b");
}

TEST_F(DesktopUtilsTest, FilesThroughTheEngine) {
    fs::path file = writable / "model-level1.png";
    EXPECT_FALSE(utils->isFileExist(file.string()));
    std::ofstream(file) << "png";
    // The earlier miss must not be remembered: the same path is found once the file exists.
    EXPECT_TRUE(utils->isFileExist(file.string()));
    auto data = utils->getFileData(file.string());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->getData(), "png");
    // A file that cannot be read gives null, not an empty data object.
    EXPECT_EQ(utils->getFileData((writable / "nope.csv").string()), nullptr);
}

TEST_F(DesktopUtilsTest, TransparentHitTestReadsTheDrawnPixel) {
    // 4 x 2 pixels: the left half transparent, the right half opaque, in a layer's corner.
    engine::Image image(4, 2);
    for (int i = 0; i < 8; ++i) {
        // i % 4 is the column, so both rows look the same and the test does not depend on the
        // vertical direction of the image.
        image.pixels[static_cast<size_t>(i * 4 + 3)] = (i % 4) < 2 ? 0 : 255;
    }
    auto layer = engine::Node::create();
    layer->setContentSize({4, 2});
    auto sprite =
        engine::Sprite::createWithTexture(engine::Texture::create(std::move(image), "half"));
    // Half the image size as position puts the sprite's lower-left corner at the layer's origin,
    // so one layer unit is one pixel.
    sprite->setPosition(2, 1);
    layer->addChild(sprite);
    EXPECT_TRUE(utils->transparentHitTest(*layer, {1, 1}));
    EXPECT_FALSE(utils->transparentHitTest(*layer, {3, 1}));
    EXPECT_TRUE(utils->transparentHitTest(*layer, {10, 1})) << "nothing drawn there";
}

TEST(PlatformSetting, Targets) {
    EXPECT_EQ(native::targetForPlatform("desktop", {640, 960}), G::Target::DesktopPlayer);
    // On ios the screen size decides between the two targets; the same 1536 x 2048 screen on
    // android stays Android. An unknown name gives nullopt, not a default.
    EXPECT_EQ(native::targetForPlatform("ios", {1536, 2048}), G::Target::IPad);
    EXPECT_EQ(native::targetForPlatform("ios", {640, 1136}), G::Target::IPhone);
    EXPECT_EQ(native::targetForPlatform("android", {1536, 2048}), G::Target::Android);
    EXPECT_EQ(native::targetForPlatform("windows", {640, 960}), std::nullopt);
}

}  // namespace
