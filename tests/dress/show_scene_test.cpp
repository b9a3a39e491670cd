// The show scene with saved looks written by the test: canvas-sized transparent pictures with
// opaque patches where the test wants a look to be grabbed.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

#include "dress/dress_tags.h"
#include "dress/show_data.h"
#include "dress_harness.h"
#include "engine/color_layer.h"
#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/sprite.h"
#include "toolkit/saved_look.h"
#include "toolkit/sprite_layer.h"

namespace dress_test {
namespace {

// Full alpha lets a touch on the patch grab the look, and the colour is the one the photo test
// searches for.
const engine::Color4B kPatch(255, 0, 255, 255);

class ShowSceneTest : public DressTest {
  protected:
    // Writes a look: opaque patches (rectangles in the picture's points) on a transparent
    // canvas, with the same helper the levels save their looks with.
    void writeLook(const std::string& file, const std::vector<engine::Rect>& patches) {
        // The picture is a bare layer of canvas size, so everything outside the patches stays
        // transparent in the saved file.
        auto picture = Layer::create();
        picture->setContentSize(G::canvasSize);
        picture->setPosition({0, 0});
        for (const engine::Rect& patch : patches) {
            auto colour = engine::ColorLayer::create(kPatch, patch.size.width, patch.size.height);
            colour->setPosition(patch.origin);
            picture->addChild(colour);
        }
        // A fatal assertion in a helper leaves only the helper; the calling test goes on and fails
        // later for lack of the look.
        ASSERT_EQ(G::saveLookImages(*picture, {file}), 1);
    }

    // A patch of the picture of `file` that lies on the stage point `point`.
    static engine::Rect patchAt(const char* file, const engine::Vec2& point, float half = 20) {
        // The half width is in the picture's points, so on the stage the patch shrinks or grows
        // with the look's scale. Around the picture point (320, 480) a half of 20 gives the
        // rectangle (300, 460, 40, 40).
        const engine::Vec2 inPicture = pictureSpace(file, point);
        return {inPicture.x - half, inPicture.y - half, 2 * half, 2 * half};
    }
    // Undoes the placing of a look, which is scaled about its centre. For a centre of (240, 180),
    // scale 0.5 and a canvas of 640 x 960, the stage point (300, 300) becomes (60 / 0.5 + 320, 120
    // / 0.5 + 480) = (440, 720).
    static engine::Vec2 pictureSpace(const char* file, const engine::Vec2& point) {
        for (const auto& entry : show_data::kLooks) {
            if (std::string(entry.file) == file) {
                const float scale = entry.scale.pick();
                const engine::Vec2 centre = entry.centre.pick();
                return {(point.x - centre.x) / scale + G::canvasSize.width / 2,
                        (point.y - centre.y) / scale + G::canvasSize.height / 2};
            }
        }
        // A file that is not in the table gives a default point and no failure, so callers must
        // pass names from kLooks.
        return {};
    }

    // Looks have to be written before this is called, since the show reads them on entering. The
    // short step stays below the half second after which the banner appears.
    std::shared_ptr<ShowLayer> enterShow() {
        auto show = run<ShowLayer>(scene_show::create(host()));
        stepSeconds(0.1);
        return show;
    }

    // Moves in ten equal parts with a frame after each, so the look follows as it would under a
    // real finger. From (300, 300) to (260, 360) the first move is at (296, 306), and the tenth is
    // already at the end point.
    void drag(const engine::Vec2& from, const engine::Vec2& to) {
        touch(TouchPhase::Began, from);
        for (int i = 1; i <= 10; ++i) {
            touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(i) / 10.0f));
            step();
        }
        touch(TouchPhase::Ended, to);
        step();
    }

    // The table's centre for the current device, which is where a look stands until it is dragged.
    static engine::Vec2 placeOf(const char* file) {
        for (const auto& entry : show_data::kLooks) {
            if (std::string(entry.file) == file) {
                return entry.centre.pick();
            }
        }
        return {};
    }

    // The photo popup's picture.
    static const engine::Image* photoIn(const Layer& root) {
        auto popup = popupOn(root);
        if (!popup) {
            return nullptr;
        }
        // The render lies three levels below the popup, among other sprites, and is told from them
        // by its width alone.
        for (const auto& holder : popup->getChildren()) {
            for (const auto& photo : holder->getChildren()) {
                for (const auto& child : photo->getChildren()) {
                    // The render is canvas-sized in frame pixels.
                    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(child);
                    auto texture = sprite ? sprite->getTexture() : nullptr;
                    // Dividing points by canvasScaleFactor gives frame pixels: 640 points at a
                    // factor of 0.5 are 1280 pixels.
                    if (texture &&
                        texture->getPixelsWide() ==
                            static_cast<int>(G::canvasSize.width / G::canvasScaleFactor)) {
                        // The pointer leads into the texture's own image, so it must not be used
                        // after the popup has let go of that texture.
                        return &texture->getImage();
                    }
                }
            }
        }
        return nullptr;
    }
};

TEST_F(ShowSceneTest, WithoutLooksTheStageHasOnlyItsBackgroundSparklesAndButtons) {
    auto show = enterShow();
    EXPECT_TRUE(show->looks().empty());
    EXPECT_NE(show->showLayer()->getChildByTag(dress_tag::showStage), nullptr);
    EXPECT_NE(show->getChildByTag(dress_tag::showCamera), nullptr);
    EXPECT_NE(show->getChildByTag(dress_tag::showMap), nullptr);
}

TEST_F(ShowSceneTest, AMissingLookIsLeftOutAndTheOthersKeepTheirPlaces) {
    for (const char* file : {"model-level5.png", "model-level10.png", "model-level9.png"}) {
        // The patch itself does not matter here; it only makes the file a readable look.
        writeLook(file, {{300, 400, 40, 40}});
    }
    auto show = enterShow();
    ASSERT_EQ(show->looks().size(), 3u);
    EXPECT_EQ(show->look("model-level1.png"), nullptr);
    EXPECT_EQ(show->look("model-level7.png"), nullptr);
    for (const auto& entry : show_data::kLooks) {
        // Goes through the whole table and skips what was not written, so the looks present are
        // compared with their own entries and not with their order on the stage.
        auto look = show->look(entry.file);
        if (!look) {
            continue;
        }
        EXPECT_EQ(look->getPosition(), entry.centre.pick()) << entry.file;
        EXPECT_FLOAT_EQ(look->getScale(), entry.scale.pick()) << entry.file;
        EXPECT_EQ(look->getLocalZOrder(), entry.z) << entry.file;
        EXPECT_EQ(look->getContentSize(), G::canvasSize) << "shown canvas-sized";
    }
}

// Looks that cannot be read, or are larger than any this device saves, are left out with a log
// line, like missing ones: no placeholder stands on the stage.
TEST_F(ShowSceneTest, ADamagedLookIsLeftOutLikeAMissingOne) {
    // One good look serves twice: it must still appear among the damaged ones, and its bytes are
    // the raw material for two of them.
    writeLook("model-level5.png", {{300, 400, 40, 40}});
    const auto good =
        engine::FileUtils::getInstance().getDataFromFile((writable / "model-level5.png").string());
    auto write = [this](const char* file, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(writable / file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    };
    // A fixed pattern instead of random bytes, so each run is the same. It begins with 0 and 138,
    // which is not the signature of a PNG.
    std::vector<std::uint8_t> noise(5000);
    for (std::size_t i = 0; i < noise.size(); ++i) {
        noise[i] = static_cast<std::uint8_t>(i * 7919 % 251);
    }
    write("model-level10.png", noise);
    // The first half of a real file: the header is right, but the data ends too early.
    write("model-level1.png", {good.begin(), good.begin() + static_cast<long>(good.size() / 2)});
    // A PNG whose header claims 60000 x 60000.
    std::vector<std::uint8_t> claim(good.begin(), good.begin() + 33);
    // The 33 bytes kept are the PNG signature (8) and the IHDR chunk (25). Width is at bytes 16 to
    // 19 and height at 20 to 23, highest byte first, so 00 00 EA 60 reads as 60000.
    for (int i = 0; i < 2; ++i) {
        claim[16 + 4 * i] = 0x00, claim[17 + 4 * i] = 0x00, claim[18 + 4 * i] = 0xEA,
                       claim[19 + 4 * i] = 0x60;
    }
    // An empty IEND chunk closes the file, leaving a picture that has a header and an end but no
    // image data.
    const std::uint8_t iend[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    claim.insert(claim.end(), std::begin(iend), std::end(iend));
    write("model-level7.png", claim);
    // A whole, valid picture, wider than any look a device class saves.
    ASSERT_TRUE(
        engine::saveImage(engine::Image(2100, 1000), (writable / "model-level9.png").string()));

    // Must exist before the show is entered, because the looks are read and reported then.
    engine::LogCapture logs;
    auto show = enterShow();
    ASSERT_EQ(show->looks().size(), 1u);
    EXPECT_NE(show->look("model-level5.png"), nullptr);
    for (const char* file :
         {"model-level10.png", "model-level1.png", "model-level7.png", "model-level9.png"}) {
        EXPECT_TRUE(logs.contains(std::string("show: the look ") + file + " could not be read"))
            << file;
    }
    EXPECT_TRUE(logs.contains("show: 1 looks on the stage"));
}

struct GrabCase {
    const char* name;
    bool frontOpaque;          // level 9, tried first, is opaque under the finger
    const char* expectedMove;  // the look that follows the finger
};

void PrintTo(const GrabCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowGrabTest : public ShowSceneTest, public ::testing::WithParamInterface<GrabCase> {};

// Both looks lie under the finger, and only the opacity of level 9 at that point changes between
// the cases. The touch must pass through a transparent front look instead of being swallowed by
// its box.
TEST_P(ShowGrabTest, ATouchGoesToTheFirstLookOpaqueUnderTheFinger) {
    const GrabCase& c = GetParam();
    // Level 9's box covers level 10's here, and is tried first.
    const engine::Vec2 finger{300, 300};
    writeLook("model-level10.png", {patchAt("model-level10.png", finger)});
    writeLook("model-level9.png",
              c.frontOpaque ? std::vector<engine::Rect>{patchAt("model-level9.png", finger)}
                            : std::vector<engine::Rect>{{300, 460, 40, 40}});
    auto show = enterShow();
    auto nine = show->look("model-level9.png");
    auto ten = show->look("model-level10.png");
    ASSERT_TRUE(nine && ten);

    const engine::Vec2 by{-40, 60};
    drag(finger, finger + by);
    const std::string moved = c.expectedMove;
    // Both looks are checked, so the test also fails if the two move together or neither moves.
    for (const auto& look : {nine, ten}) {
        const engine::Vec2 start = placeOf(look->getName().c_str());
        if (look->getName() == moved) {
            // The look moves by the finger's own distance and keeps its offset from it; its centre
            // does not jump to the finger.
            EXPECT_EQ(look->getPosition(), start + by) << look->getName();
        } else {
            EXPECT_EQ(look->getPosition(), start) << look->getName();
        }
    }
}

const GrabCase kGrabCases[] = {
    {"TransparentFrontDragsTheLookBehind", false, "model-level10.png"},
    {"OpaqueFrontIsDragged", true, "model-level9.png"},
};

std::string grabCaseName(const ::testing::TestParamInfo<GrabCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Grabs, ShowGrabTest, ::testing::ValuesIn(kGrabCases), grabCaseName);

TEST_F(ShowSceneTest, APhotoAfterADragShowsTheDraggedPlace) {
    // The patch is drawn so that it lies under this point before the drag. As the look keeps its
    // offset to the finger, the patch ends up around the drop point.
    const engine::Vec2 finger{420, 210};
    writeLook("model-level5.png", {patchAt("model-level5.png", finger, 30)});
    auto show = enterShow();
    // The banner must be showing first, or its absence after the camera press would prove nothing.
    stepSeconds(0.5);  // the banner is up
    const engine::Vec2 to{200, 600};
    drag(finger, to);

    press(show->getChildByTag(dress_tag::showCamera));
    EXPECT_TRUE(played("sfx/common/camera.mp3", engine::AudioEvent::Kind::PlayEffect));
    EXPECT_FALSE(ads->banner) << "the photo popup hides the banner";
    const engine::Image* photo = photoIn(*show);
    ASSERT_NE(photo, nullptr);
    // The photo is the canvas in frame pixels, rows from the top.
    const float perPoint = static_cast<float>(photo->width) / G::canvasSize.width;
    // Turns a canvas point into a pixel of the photo. With two pixels to a point and a height of
    // 1920, (200, 600) is column 400 and row 1920 - 1 - 1200 = 719.
    auto pixelAt = [&](const engine::Vec2& p) {
        return photo->pixel(static_cast<int>(p.x * perPoint),
                            photo->height - 1 - static_cast<int>(p.y * perPoint));
    };
    const auto* there = pixelAt(to);
    EXPECT_EQ(there[0], 255);
    EXPECT_EQ(there[1], 0);
    EXPECT_EQ(there[2], 255) << "the look is where it was dropped";
    const auto* before = pixelAt(finger);
    // Only the patch colour is ruled out at the old place, as the stage behind it may have any
    // other colour.
    EXPECT_FALSE(before[0] == 255 && before[1] == 0 && before[2] == 255)
        << "and no longer where it started";
}

TEST_F(ShowSceneTest, EnteringAgainPutsEveryLookBack) {
    for (const char* file : {"model-level5.png", "model-level10.png"}) {
        // A patch around the look's own centre, so that a touch on placeOf(file) is sure to hit
        // something opaque.
        writeLook(file, {patchAt(file, placeOf(file), 30)});
    }
    auto show = enterShow();
    drag(placeOf("model-level5.png"), {100, 700});
    drag(placeOf("model-level10.png"), {500, 700});
    // Makes sure the drag had an effect; otherwise finding the looks in place after entering again
    // would pass without testing anything.
    ASSERT_NE(show->look("model-level5.png")->getPosition(), placeOf("model-level5.png"));

    // A second show is built from the same files, and the places come from the table again, not
    // from where the first show left its looks.
    auto again = enterShow();
    for (const char* file : {"model-level5.png", "model-level10.png"}) {
        EXPECT_EQ(again->look(file)->getPosition(), placeOf(file)) << file;
    }
}

TEST_F(ShowSceneTest, EnteringPlaysTheShowMusicTheClosingLineAndTheBannerHalfASecondLater) {
    // Entered directly and not through enterShow, which would step 0.1 seconds; music, closing
    // line and the missing banner are checked before any step is made here.
    run<ShowLayer>(scene_show::create(host()));
    EXPECT_TRUE(played("sfx/bgs/Home+Map+Show.mp3", engine::AudioEvent::Kind::PlayMusic));
    EXPECT_TRUE(played("sfx/stories/11.mp3", engine::AudioEvent::Kind::PlayEffect));
    EXPECT_EQ(ads->count("showBannerAd"), 0);
    stepSeconds(0.5);
    EXPECT_EQ(ads->count("showBannerAd"), 1);
}

// The answer decides: No closes the question and leaves the show running with its button usable
// again, and only Yes leads to the map, asking for an interstitial.
TEST_F(ShowSceneTest, TheMapButtonAsksFirst) {
    auto show = enterShow();
    press(show->getChildByTag(dress_tag::showMap));
    answerRemind(*show, false);
    EXPECT_TRUE(mapCalls.empty());
    EXPECT_EQ(popupOn(*show), nullptr) << "the show goes on";

    press(show->getChildByTag(dress_tag::showMap));
    answerRemind(*show, true);
    ASSERT_EQ(mapCalls.size(), 1u);
    EXPECT_EQ(mapCalls[0], std::optional<std::string>("Interstitial"));
}

}  // namespace
}  // namespace dress_test
