// Atlas plists (formats 2 and 3, trimmed and rotated frames) and the texture cache.

#include <gtest/gtest.h>

#include <filesystem>
#include "engine/animation.h"

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// A 64 x 32 atlas:
//  - "trim.png": a 20 x 10 red rectangle at (0, 0), trimmed out of a 40 x 40 picture whose
//    centre it sits 5 right of and 5 below;
//  - "turned.png": a 20 x 10 picture (left half red, right half blue) stored turned clockwise
//    at (30, 0) as a 10 x 20 region: its left half is the region's top.
Image atlasImage() {
    Image img(64, 32);
    fillRect(img, 0, 0, 20, 10, kRed);
    fillRect(img, 30, 0, 10, 10, kRed);
    fillRect(img, 30, 10, 10, 10, kBlue);
    return img;
}

// Describes the same two frames in either format. Format 3 uses other key names and adds a sprite
// size and an alias for each frame; any other number gets the names of format 2. The number itself
// is written to the metadata unchanged.
std::string atlasPlist(int format, const std::string& texture) {
    const bool v3 = format == 3;
    auto frame = [&](const char* name, const char* rect, const char* offset, bool rotated,
                     const char* colorRect, const char* size) {
        std::string s = std::string("<key>") + name + "</key><dict>";
        s += std::string("<key>") + (v3 ? "textureRect" : "frame") + "</key><string>" + rect +
             "</string>";
        s += std::string("<key>") + (v3 ? "spriteOffset" : "offset") + "</key><string>" + offset +
             "</string>";
        s += std::string("<key>") + (v3 ? "textureRotated" : "rotated") + "</key>" +
             (rotated ? "<true/>" : "<false/>");
        s += std::string("<key>") + (v3 ? "spriteColorRect" : "sourceColorRect") +
             "</key><string>" + colorRect + "</string>";
        s += std::string("<key>") + (v3 ? "spriteSourceSize" : "sourceSize") + "</key><string>" +
             size + "</string>";
        if (v3)
            s += "<key>spriteSize</key><string>{20,10}</string><key>aliases</"
                 "key><array><string>alias-" +
                 std::string(name) + "</string></array>";
        return s + "</dict>";
    };
    // For "trim.png" the offset counts y upwards from the centre, while the colour rectangle
    // counts from the top-left of the 40 x 40 picture: x is (40 - 20) / 2 + 5 = 15 and y is (40 -
    // 10) / 2 + 5 = 20. "turned.png" gives its size as 20 x 10, before turning, although it takes
    // up 10 x 20 in the sheet.
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>" +
           frame("trim.png", "{{0,0},{20,10}}", "{5,-5}", false, "{{15,20},{20,10}}", "{40,40}") +
           frame("turned.png", "{{30,0},{20,10}}", "{0,0}", true, "{{0,0},{20,10}}", "{20,10}") +
           "</dict><key>metadata</key><dict><key>format</key><integer>" + std::to_string(format) +
           "</integer><key>textureFileName</key><string>" + texture +
           "</string><key>size</key><string>{64,32}</string></dict></dict></plist>";
}

}  // namespace

class AtlasTest : public MediaTest {};

TEST_F(AtlasTest, TrimmedAndRotatedFramesDrawInPlaceInBothFormats) {
    writePng("atlas/sheet.png", atlasImage());
    // The same pixels as the PNG, stored as a PVR inside a CCZ, so both passes of the loop can
    // expect identical results.
    writeFile("atlas/sheet.pvr.ccz", makeCcz(makePvr3(atlasImage())));
    struct Case {
        int format;
        const char* texture;
    };
    for (const Case c : {Case{2, "sheet.png"}, Case{3, "sheet.pvr.ccz"}}) {
        SCOPED_TRACE(c.format);
        auto& frames = SpriteFrameCache::getInstance();
        // Drops the frames of the previous pass, since both formats use the same names and an old
        // frame could hide one that failed to load.
        frames.removeSpriteFrames();
        writeText("atlas/sheet.plist", atlasPlist(c.format, c.texture));
        ASSERT_TRUE(frames.addSpriteFramesWithFile("atlas/sheet.plist"));

        auto root = Node::create();
        auto trimmed = Sprite::createWithSpriteFrameName("trim.png");
        EXPECT_EQ(trimmed->getContentSize(), Size(40, 40));  // the untrimmed size
        trimmed->setPosition(100, 100);                      // local (0, 0) at (80, 80)
        root->addChild(trimmed);
        auto turned = Sprite::createWithSpriteFrameName("turned.png");
        EXPECT_EQ(turned->getContentSize(), Size(20, 10));
        turned->setPosition(100, 150);  // x 90..110, y 145..155
        root->addChild(turned);
        const Image frame = render(*root);

        // Trimmed rectangle: local x 15..35, y 10..20, so design x 95..115, y 90..100.
        EXPECT_TRUE(near(at(frame, 97, 92), kRed));
        EXPECT_TRUE(near(at(frame, 113, 98), kRed));
        EXPECT_TRUE(near(at(frame, 92, 95), kBlack));
        // This point tells whether the trim offset is applied. A rectangle centred in the picture
        // would cover x 90..110 and y 95..105, and so paint (105, 103) red.
        EXPECT_TRUE(near(at(frame, 105, 103), kBlack));
        EXPECT_TRUE(near(at(frame, 117, 95), kBlack));
        // Rotated frame drawn upright: red left, blue right.
        EXPECT_TRUE(near(at(frame, 92, 147), kRed));
        EXPECT_TRUE(near(at(frame, 98, 153), kRed));
        EXPECT_TRUE(near(at(frame, 102, 147), kBlue));
        EXPECT_TRUE(near(at(frame, 108, 153), kBlue));
        // Drawn as stored, 10 wide and 20 high, the frame would cover y 140..160 and colour this
        // point. Upright it ends at y 155.
        EXPECT_TRUE(near(at(frame, 100, 157), kBlack));

        // Hit tests read the same pixels.
        EXPECT_FALSE(trimmed->isTransparentAt(Vec2(20, 15)));
        // These points are local to the untrimmed 40 x 40 picture. (10, 15) lies left of the
        // rectangle and (20, 30) above it, so both fall in the trimmed margin, which has no pixels
        // in the sheet and must count as transparent.
        EXPECT_TRUE(trimmed->isTransparentAt(Vec2(10, 15)));
        EXPECT_TRUE(trimmed->isTransparentAt(Vec2(20, 30)));
        EXPECT_EQ(turned->alphaAt(Vec2(5, 5)), 255);
        EXPECT_EQ(turned->alphaAt(Vec2(15, 5)), 255);
        // x 25 is past the upright width of 20, and a point outside the picture reads as alpha 0.
        EXPECT_EQ(turned->alphaAt(Vec2(25, 5)), 0);

        // Only the format 3 plist lists aliases, and each must be found like a frame's own name.
        if (c.format == 3) {
            EXPECT_TRUE(frames.hasSpriteFrame("alias-trim.png"));
        }
        frames.removeSpriteFramesFromFile("atlas/sheet.plist");
        EXPECT_FALSE(frames.hasSpriteFrame("trim.png"));
    }
}

TEST_F(AtlasTest, AFormatBeyondAnyIntegerIsLoggedAndTheDefaultFormatRead) {
    writePng("atlas/sheet.png", solidImage(64, 64, kRed));
    std::string text = atlasPlist(2, "sheet.png");
    const std::string format = "<integer>2</integer>";
    // 1e19 is above the largest signed 64-bit integer, about 9.22e18, so the value has to be
    // checked before it is converted: in C++ such a conversion is undefined. The rest of the plist
    // keeps the key names of format 2, so it still loads.
    text.replace(text.find(format), format.size(), "<real>1e19</real>");
    writeText("atlas/wild.plist", text);
    LogCapture logs;
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/wild.plist"));
    EXPECT_TRUE(logs.contains("format 1e+19 is outside"));
}

TEST_F(AtlasTest, BrokenAtlasesAreLoggedAndLoadNothing) {
    writeText("bad/a.plist", "<plist><dict><key>frames</key><string>x</string></dict></plist>");
    writeText("bad/b.plist",
              "<plist><dict><key>frames</key><dict/><key>metadata</key><dict><key>format</"
              "key><integer>9</integer></dict></dict></plist>");
    writeText("bad/c.plist", "<plist><dict><key>frames</key>");
    auto& frames = SpriteFrameCache::getInstance();
    // Each file fails at another point: "frames" is a string instead of a dictionary, the format
    // number is unknown, the XML stops halfway, and the last file is never written.
    struct Case {
        const char* file;
        const char* logged;
    };
    for (const Case c :
         {Case{"bad/a.plist", "no \"frames\""}, Case{"bad/b.plist", "unsupported format 9"},
          Case{"bad/c.plist", "malformed XML"}, Case{"bad/missing.plist", "cannot find"}}) {
        // A new capture for each file, so a message logged for an earlier one cannot satisfy the
        // check.
        LogCapture capture;
        EXPECT_FALSE(frames.addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_TRUE(capture.contains(c.logged)) << c.file;
    }
    LogCapture capture;
    // An unknown frame name still gives a sprite that can be used. It has size zero, and the log
    // is what tells of the mistake.
    auto sprite = Sprite::createWithSpriteFrameName("nothing.png");
    EXPECT_TRUE(capture.contains("no frame named \"nothing.png\""));
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
}

TEST_F(AtlasTest, TextureCacheLoadsOnceLogsMissingFilesAndDropsUnusedTextures) {
    writePng("pics/a.png", solidImage(8, 4, kRed));
    writePng("pics/b.png", solidImage(2, 2, kGreen));
    writeText("pics/broken.png", "not a picture at all");
    auto& cache = TextureCache::getInstance();

    auto a = cache.addImage("pics/a.png");
    // Equal pointers show that the second request returned the cached texture and did not load
    // another.
    EXPECT_EQ(a, cache.addImage("pics/a.png"));
    EXPECT_EQ(a->getPixelsWide(), 8);
    EXPECT_EQ(a->alphaAt(3, 3), 255);
    {
        LogCapture capture;
        auto missing = cache.addImage("pics/missing.png");
        // Even a missing file gives a texture object, an empty one, so callers need not test for
        // null. The check stops the test here because the next line dereferences it.
        ASSERT_TRUE(missing);
        EXPECT_TRUE(missing->isEmpty());
        EXPECT_TRUE(capture.contains("pics/missing.png"));
        // A file that does not decode is drawn as an opaque placeholder, logged once.
        auto broken = cache.addImage("pics/broken.png");
        EXPECT_EQ(broken->getContentSize(), Size(64, 64));
        EXPECT_EQ(broken->alphaAt(10, 40), 255);
        // The placeholder is cached under the file's name, so asking again returns the same object
        // without another attempt to decode. The count of log lines below confirms it.
        EXPECT_EQ(cache.addImage("pics/broken.png"), broken);
        int logged = 0;
        for (const auto& line : capture.lines()) {
            logged += line.find("cannot load \"pics/broken.png\"") != std::string::npos;
        }
        EXPECT_EQ(logged, 1);
        // A sprite of a missing file is empty and draws nothing.
        auto sprite = Sprite::create("pics/missing.png");
        EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    }

    // The sprite holds the texture of b.png, while resetting a leaves the cache as the only owner
    // of a.png. That difference decides what the purge removes.
    auto holder = Sprite::create("pics/b.png");
    a.reset();
    // The three are a.png, b.png and the placeholder for broken.png. The missing picture was
    // requested twice but takes no entry.
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.removeUnusedTextures(), 2);  // a.png and the placeholder: nothing holds them
    EXPECT_FALSE(cache.isCached("pics/a.png"));
    EXPECT_TRUE(cache.isCached("pics/b.png"));
    holder.reset();
    EXPECT_EQ(cache.removeUnusedTextures(), 1);
    EXPECT_EQ(cache.size(), 0u);
}

// What a caller that leaves unreadable pictures out uses: no placeholder, nothing cached for a
// failure, and the picture's own bounds held (a placeholder addImage made is tried again).
TEST_F(AtlasTest, TryAddImageGivesNothingForWhatCannotBeRead) {
    writePng("pics/a.png", solidImage(8, 4, kRed));
    writeText("pics/broken.png", "not a picture at all");
    auto& cache = TextureCache::getInstance();
    LogCapture capture;
    EXPECT_EQ(cache.tryAddImage("pics/missing.png"), nullptr);
    EXPECT_EQ(cache.tryAddImage("pics/broken.png"), nullptr);
    EXPECT_TRUE(capture.contains("cannot load \"pics/broken.png\""));
    // The picture is 8 x 4, so a width limit of 7 refuses it although the height fits exactly.
    // Further down, limits of 8 and 4 let it through: a picture equal to its bounds is accepted.
    EXPECT_EQ(cache.tryAddImage("pics/a.png", {.maxWidth = 7, .maxHeight = 4}), nullptr);
    // The last argument bounds the file and not the picture. The signature and header chunk of a
    // PNG alone take 33 bytes, so a limit of 10 must fail.
    EXPECT_EQ(cache.tryAddImage("pics/a.png", {}, 10), nullptr) << "a file past its bound";
    EXPECT_EQ(cache.size(), 0u);

    EXPECT_EQ(cache.addImage("pics/broken.png")->getContentSize(), Size(64, 64));
    // The placeholder made by addImage is now cached under this name, and tryAddImage must not
    // return it as if it were the picture. Once the file has been replaced by a real PNG, the same
    // call reads it and gives a texture 2 pixels wide.
    EXPECT_EQ(cache.tryAddImage("pics/broken.png"), nullptr);
    writePng("pics/broken.png", solidImage(2, 2, kGreen));
    auto mended = cache.tryAddImage("pics/broken.png");
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->getPixelsWide(), 2);
    auto a = cache.tryAddImage("pics/a.png", {.maxWidth = 8, .maxHeight = 4});
    ASSERT_NE(a, nullptr);
    // Both functions share one cache, so addImage finds the texture that tryAddImage has just
    // loaded.
    EXPECT_EQ(cache.addImage("pics/a.png"), a);
    cache.removeAllTextures();
}

TEST_F(AtlasTest, FrameAnimationStepsThroughFramesAndRestoresTheFirst) {
    writePng("anim/sheet.png", atlasImage());
    writeText("anim/sheet.plist", atlasPlist(2, "sheet.png"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("anim/sheet.plist"));
    auto& frames = SpriteFrameCache::getInstance();
    auto first = frames.getSpriteFrameByName("trim.png");
    auto second = frames.getSpriteFrameByName("turned.png");

    // Starts with a new director, so no scene or action from elsewhere is stepped along. The test
    // resets it again at the end, which lets go of its own scene.
    Director::resetInstance();
    auto& director = Director::getInstance();
    auto scene = Scene::create();
    auto sprite = Sprite::createWithSpriteFrame(first);
    scene->addChild(sprite);
    director.runWithScene(scene);
    // Two frames of 0.5 s make 1 s. The default for the last argument puts the first frame back at
    // the end, unlike the false passed for the second animation.
    auto animation = Animation::create({first, second}, 0.5f);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);
    sprite->runAction(Animate::create(animation));
    director.stepFrames(9, 0.05f);  // 0.45 s
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    // This makes 0.55 s. The checks fall on either side of the change at 0.5 s and not on it, so
    // rounding in the summed steps cannot decide the result.
    director.stepFrames(2, 0.05f);
    EXPECT_EQ(sprite->getSpriteFrame(), second);
    // The sprite takes its size from the frame it shows, so it goes from 40 x 40 to 20 x 10.
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    director.stepFrames(10, 0.05f);  // ended: back to the first frame
    EXPECT_EQ(sprite->getSpriteFrame(), first);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0);

    // The unknown third name is left out, so three names give two frames and the animation lasts
    // 0.2 s.
    auto stay = Animation::createWithSpriteFrameNames({"turned.png", "trim.png", "no-such.png"},
                                                      0.1f, false);
    EXPECT_EQ(stay->getFrames().size(), 2u);
    // The sprite starts on the second frame, so an animation that restored its start would end
    // there. Finishing on the first one proves that the last frame stayed.
    sprite->setSpriteFrame(second);
    sprite->runAction(Animate::create(stay));
    director.stepFrames(30, 0.05f);
    EXPECT_EQ(sprite->getSpriteFrame(), first);  // the last frame stays
    Director::resetInstance();
}

TEST_F(AtlasTest, LoadsThroughARelativeResourceRootAndSearchPath) {
    // A root given relative to the working directory, as `make play` does.
    const std::string relativeRoot = "media-relative-root-" + std::to_string(::getpid()) + "/";
    // Makes the folders below the working directory, with the process id in the name so that test
    // runs side by side do not share them.
    std::filesystem::create_directories(relativeRoot + "assets/iPhone/atlas");
    ASSERT_TRUE(saveImage(atlasImage(), relativeRoot + "assets/iPhone/atlas/sheet.png"));
    // The stream is a temporary, closed at the end of this statement, so the plist is complete on
    // disk before it is loaded.
    std::ofstream(relativeRoot + "assets/iPhone/atlas/sheet.plist") << atlasPlist(2, "sheet.png");
    auto& files = FileUtils::getInstance();
    // The names below combine three parts: "atlas/sheet.png" is found as the root, then
    // "assets/iPhone", then the name itself. The plist names its texture just "sheet.png", which
    // lies in the plist's own folder.
    files.setResourceRoot(relativeRoot);
    files.addSearchPath("assets/iPhone");
    EXPECT_FALSE(TextureCache::getInstance().addImage("atlas/sheet.png")->isEmpty());
    EXPECT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/sheet.plist"));
    EXPECT_TRUE(SpriteFrameCache::getInstance().hasSpriteFrame("turned.png"));
    std::filesystem::remove_all(relativeRoot);
}
