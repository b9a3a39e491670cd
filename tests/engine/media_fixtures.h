/*
 * Builds test pictures and encodes them in memory, draws node trees into a frame, and gives each
 * test its own directory. Pictures are RGBA with four bytes per pixel and the top row first, while
 * design points have y up; at() converts between the two. A texture file is built in layers:
 * makePvr3() wraps the pixels, and makeCcz() compresses that result with zlibCompress() behind its
 * own header. MediaTest points the engine's shared file and cache singletons at the test's
 * directory and clears them again afterwards.
 */
#pragma once
// Small pictures, atlases and files made on the fly for the media tests, and a headless
// renderer that draws one node tree and returns the frame.

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/image_io.h"
#include "engine/node.h"
#include "engine/renderer.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace media_test {

using engine::Image;

using Rgba = std::array<std::uint8_t, 4>;

inline Image solidImage(int w, int h, Rgba c) {
    Image img(w, h);
    for (size_t i = 0; i < img.pixels.size(); i += 4) {
        for (int k = 0; k < 4; ++k)
            img.pixels[i + static_cast<size_t>(k)] = c[static_cast<size_t>(k)];
    }
    return img;
}

// Does not clip: the rectangle must lie inside the picture, or the writes go past the pixel
// buffer.
inline void fillRect(Image& img, int x0, int y0, int w, int h, Rgba c) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            // Rows follow each other without padding: in a picture 40 wide, pixel (20, 1) starts
            // at byte (1 * 40 + 20) * 4 = 240. The cast makes the arithmetic run in size_t.
            auto* p = &img.pixels[(static_cast<size_t>(y) * img.width + x) * 4];
            for (int k = 0; k < 4; ++k)
                p[k] = c[static_cast<size_t>(k)];
        }
    }
}

// Pixel of a frame at design point (x, y) of a frame drawn one pixel per point.
inline Rgba at(const Image& frame, float x, float y) {
    // Fractions are cut off, and y is turned over because row 0 is the top: in a frame 200 high, y
    // = 0 reads row 199. The point must lie inside the frame.
    const int px = static_cast<int>(x);
    const int py = frame.height - 1 - static_cast<int>(y);
    const std::uint8_t* p = frame.pixel(px, py);
    return Rgba{p[0], p[1], p[2], p[3]};
}

inline std::string describe(const Rgba& c) {
    return "(" + std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) +
           "," + std::to_string(c[3]) + ")";
}

// Channel-wise comparison with a tolerance.
inline ::testing::AssertionResult near(const Rgba& got, const Rgba& want, int tolerance = 2) {
    // Stops at the first channel that is too far off; a difference equal to the tolerance still
    // passes.
    for (size_t k = 0; k < 4; ++k) {
        if (std::abs(int{got[k]} - int{want[k]}) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got " << describe(got) << ", want " << describe(want);
        }
    }
    return ::testing::AssertionSuccess();
}

inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr Rgba kBlack{0, 0, 0, 255};
inline constexpr Rgba kClear{0, 0, 0, 0};

// Draws a node tree headless, one pixel per design point, on an opaque black frame.
inline Image render(engine::Node& root, int w = 200, int h = 200,
                    engine::Color4B clear = engine::Color4B{0, 0, 0, 255}) {
    // A new renderer for each call, so no state passes from one picture to the next. The pixels
    // are read only after endFrame(), when the tree has been drawn.
    auto renderer = engine::Renderer::createHeadless(w, h);
    renderer->beginFrame(clear);
    root.visit(*renderer, engine::AffineTransform::identity(), engine::DrawState{});
    renderer->endFrame();
    return renderer->readPixels();
}

// Lowest byte first, as PVR files store their numbers: 0x03525650 becomes 50 56 52 03, the letters
// PVR and a 3.
inline std::vector<std::uint8_t> le32(std::uint32_t v) {
    return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
}

// A version-3 PVR file holding the picture as RGBA8888.
inline std::vector<std::uint8_t> makePvr3(const Image& img, bool premultiplied = false,
                                          std::uint32_t metadataBytes = 0) {
    std::vector<std::uint8_t> out;
    auto put = [&](std::vector<std::uint8_t> b) { out.insert(out.end(), b.begin(), b.end()); };
    put(le32(0x03525650));
    put(le32(premultiplied ? 2u : 0u));
    // The pixel format names the four channels in order and then gives the bits of each.
    out.insert(out.end(), {'r', 'g', 'b', 'a', 8, 8, 8, 8});
    put(le32(0));  // colour space
    put(le32(0));  // channel type
    // Height comes before width.
    put(le32(static_cast<std::uint32_t>(img.height)));
    put(le32(static_cast<std::uint32_t>(img.width)));
    // Depth, surfaces, faces and mipmap levels: one of each.
    put(le32(1));
    put(le32(1));
    put(le32(1));
    put(le32(1));
    put(le32(metadataBytes));
    // Filler between the 52-byte header and the pixels; a reader has to skip it by the size just
    // written.
    out.insert(out.end(), metadataBytes, 0xAB);
    // Works on a copy, so the caller's picture keeps its plain colours for later comparison.
    std::vector<std::uint8_t> px = img.pixels;
    if (premultiplied)
        engine::premultiplyAlpha(px);
    out.insert(out.end(), px.begin(), px.end());
    return out;
}

inline std::vector<std::uint8_t> zlibCompress(const std::vector<std::uint8_t>& data) {
    // Goes in as the room available, the worst case for this input, and comes back as the bytes
    // used; without the resize below, unused zeros would trail the stream.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    compress(out.data(), &size, data.data(), static_cast<uLong>(data.size()));
    out.resize(size);
    return out;
}

// A CCZ wrapper around the data.
inline std::vector<std::uint8_t> makeCcz(const std::vector<std::uint8_t>& payload) {
    // Signature, two bytes of compression type (0 for zlib), two of version, four reserved. The
    // length that follows completes 16 bytes; it is big-endian, unlike the PVR fields inside, and
    // gives the size before compression.
    std::vector<std::uint8_t> out{'C', 'C', 'Z', '!', 0, 0, 0, 2, 0, 0, 0, 0};
    const auto n = static_cast<std::uint32_t>(payload.size());
    out.insert(out.end(), {static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                           static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)});
    const auto z = zlibCompress(payload);
    out.insert(out.end(), z.begin(), z.end());
    return out;
}

// A fresh resource root per test, with clean caches; removed afterwards.
class MediaTest : public ::testing::Test {
  protected:
    // The directory name holds suite, test and process id, so test processes running side by side
    // do not share files. Anything left under the same name is removed first. FileUtils is reset
    // before its paths are set, since a reset afterwards would drop them, and the caches are
    // emptied so that no picture from an earlier test is found.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("safari-media-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                 std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "writable");
        engine::FileUtils::resetInstance();
        engine::FileUtils::getInstance().setResourceRoot(root_.string());
        engine::FileUtils::getInstance().setWritablePath((root_ / "writable").string() + "/");
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    // Leaves the singletons without paths or pictures that refer to the directory about to be
    // deleted.
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::resetInstance();
        std::filesystem::remove_all(root_);
    }
    std::string path(const std::string& name) const { return (root_ / name).string(); }
    void writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        // Lets `name` contain subfolders that do not exist yet.
        std::filesystem::create_directories((root_ / name).parent_path());
        std::ofstream(root_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    void writeText(const std::string& name, const std::string& text) const {
        writeFile(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    void writePng(const std::string& name, const Image& img) const {
        std::filesystem::create_directories((root_ / name).parent_path());
        // A failed ASSERT here leaves only this helper; the calling test is marked as failed but
        // runs on.
        ASSERT_TRUE(engine::saveImage(img, path(name)));
    }

    std::filesystem::path root_;
};

}  // namespace media_test
