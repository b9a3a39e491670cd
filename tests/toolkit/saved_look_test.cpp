/*
 * Checks that saving a look draws one node alone onto a transparent picture the size of the
 * canvas, and that a failed save leaves the earlier picture as it was. The fixture points the
 * writable path at a temporary folder, so the names given to saveLookImages land there and load
 * can decode them again. The call returns how many pictures it wrote and logs a line for success
 * or failure, and the tests check both along with the files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/canvas.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "picture_helpers.h"
#include "support/file_size_limit.h"
#include "support/temp_dir.h"
#include "toolkit/saved_look.h"
#include "toolkit/sprite_layer.h"
#include "toolkit_fixture.h"

namespace toolkit_test {
namespace {

class SavedLookTest : public ToolkitTest {
  protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        engine::FileUtils::getInstance().setWritablePath(dir.path());
        // A tablet: the picture is the canvas in points, whatever the frame's pixels.
        G::canvasSize = {768, 1024};
        // The saved picture is expected at 768 x 1024, so this factor must not change its size.
        G::canvasScaleFactor = 0.5f;
    }

    // Gives an empty optional when the bytes do not decode as an image, which the tests use to
    // tell whether a picture is intact.
    std::optional<engine::Image> load(const std::string& name) {
        const auto bytes = engine::FileUtils::getInstance().getDataFromFile(dir.path() + name);
        return engine::decodeImage(bytes, name);
    }

    TempDir dir;
};

TEST_F(SavedLookTest, TheNodeAloneAtItsPlaceOnATransparentCanvas) {
    // An opaque picture over the whole canvas: were it drawn too, the pixel at (5, 5) would not be
    // transparent.
    auto background = SpriteLayer::create(picture(768, 1024));
    background->setPosition({384, 512});
    root->addChild(background);
    auto model = SpriteLayer::create(picture(100, 100));
    model->setPosition({200, 300});
    model->setScale(0.5f);
    root->addChild(model);

    engine::LogCapture log;
    EXPECT_EQ(G::saveLookImages(*model, {"model-level1.png"}), 1);
    EXPECT_TRUE(log.contains("--------------save model-level1.png Succeed!-----------"));

    const auto image = load("model-level1.png");
    ASSERT_TRUE(image.has_value());
    EXPECT_EQ(image->width, 768);
    EXPECT_EQ(image->height, 1024);
    // Rows from the top: the model's centre (200, 300) is at row 1024 - 300.
    EXPECT_EQ(image->pixel(200, 724)[3], 255) << "the model is drawn at its place";
    // At scale 0.5 the 100 point picture spans x = 175 to 225, so 230 is outside. At full size it
    // would reach 250 and cover this pixel.
    EXPECT_EQ(image->pixel(200 + 30, 724)[3], 0) << "at its scale: 25 points either side";
    EXPECT_EQ(image->pixel(5, 5)[3], 0) << "the background is not drawn";
    EXPECT_EQ(model->getPosition(), (engine::Vec2{200, 300}));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "model-level1.png.part"));
}

TEST_F(SavedLookTest, AFailedWriteIsLoggedAndKeepsTheOldPicture) {
    auto model = SpriteLayer::create(picture(100, 100));
    model->setPosition({200, 300});
    root->addChild(model);
    ASSERT_EQ(G::saveLookImages(*model, {"model-level7.png"}), 1);

    engine::LogCapture log;
    // A name that climbs out of the folder and one inside a subfolder are both refused. Each gets
    // its own failure line, and neither adds to the count.
    EXPECT_EQ(G::saveLookImages(*model, {"../model-level7.png", "sub/dir.png"}), 0);
    EXPECT_TRUE(log.contains("--------------save ../model-level7.png Fail!--------------"));
    EXPECT_TRUE(log.contains("--------------save sub/dir.png Fail!--------------"));
    EXPECT_TRUE(load("model-level7.png").has_value());

    // An empty canvas gives nothing to draw, so even a name that worked before now fails.
    G::canvasSize = {0, 0};
    EXPECT_EQ(G::saveLookImages(*model, {"model-level7.png"}), 0);
    EXPECT_TRUE(load("model-level7.png").has_value()) << "a failure changes nothing on disk";
}

}  // namespace
}  // namespace toolkit_test

namespace toolkit_test {
namespace {

// A full disk (a file size limit in a child process) and links planted where the temporary
// picture goes: the old look stays whole, the failure is logged, nothing is written through a
// link and the look never becomes one.
TEST_F(SavedLookTest, AFullDiskOrAPlantedLinkNeverCostsTheOldLook) {
    auto model = SpriteLayer::create(picture(300, 300));
    model->setPosition({200, 300});
    root->addChild(model);
    const std::string name = "model-level1.png";
    ASSERT_EQ(G::saveLookImages(*model, {name}), 1);
    const auto before = engine::FileUtils::getInstance().getDataFromFile(dir.path() + name);
    model->setScale(2.0f);  // the next picture differs

    // The limit is half the old file's size, so the write breaks off partway. The log and the
    // count exist only in the child process, so they come back packed in its exit status: 0 is a
    // pass and 3 means both checks failed.
    const int status = test_support::withFileSizeLimit(before.size() / 2, [&] {
        engine::LogCapture log;
        const int written = G::saveLookImages(*model, {name});
        return (written != 0 ? 1 : 0) |
               (log.contains("--------------save model-level1.png Fail!--------------") ? 0 : 2);
    });
    EXPECT_EQ(status, 0) << "1: reported as written, 2: no failure line";
    EXPECT_EQ(engine::FileUtils::getInstance().getDataFromFile(dir.path() + name), before);

    const auto outside = test_support::uniqueTempDir("safari-outside");
    const std::string victim = (outside / "victim.png").string();
    // The stream is a temporary, so the text is flushed and the file closed before the links are
    // made.
    std::ofstream(victim) << "keep me";
    for (const char* suffix : {".tmp", ".part"}) {
        std::filesystem::create_symlink(victim, dir.path() + name + suffix);
    }
    // The save must still succeed with links at both temporary names, leaving their target
    // unchanged and a regular file under the final name.
    ASSERT_EQ(G::saveLookImages(*model, {name}), 1);
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(victim), "keep me");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() + name));
    EXPECT_TRUE(load(name).has_value());
    // uniqueTempDir only creates its folder, unlike TempDir, so the test removes it.
    std::filesystem::remove_all(outside);
}

}  // namespace
}  // namespace toolkit_test
