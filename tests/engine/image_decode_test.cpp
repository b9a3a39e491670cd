// The PNG / JPEG reader on damaged and hostile files: each is refused with a log line, at once
// and before any large allocation; good files still decode.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Appends the highest byte first: the shift runs 24, 16, 8, 0, so 0x01020304 goes out as 01 02 03
// 04. PNG stores its chunk lengths, picture sizes and checksums in this order.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// Writes `length` as given, whether or not it matches the data. The checksum runs over the type
// and the data but not over the length field, which is why both are first joined in `typed`.
// `type` must have at least four characters.
void chunk(Bytes& out, const char* type, const Bytes& data, std::uint32_t length) {
    put32(out, length);
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    chunk(out, type, data, static_cast<std::uint32_t>(data.size()));
}

// A 4-row RGB PNG (of the width its header gives), with `extra` between IHDR and IDAT, and
// without IEND when `end` is false.
Bytes png(std::uint32_t width = 4, std::uint32_t height = 4, const Bytes& extra = {},
          bool end = true) {
    // The fixed eight-byte PNG signature; chunks follow it directly.
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, width);
    put32(header, height);
    // Bit depth 8 and colour type 2 (RGB), then compression, filter and interlace methods, all 0.
    header.insert(header.end(), {8, 2, 0, 0, 0});
    chunk(out, "IHDR", header);
    out.insert(out.end(), extra.begin(), extra.end());
    // The rows are 4 x 4 whatever the header says, so a file claiming 100000 columns is still
    // tiny. Each row starts with filter byte 0 (unfiltered), which makes 4 * (1 + 4 * 3) = 52
    // bytes before compression.
    Bytes rows;
    for (int y = 0; y < 4; ++y) {
        rows.push_back(0);
        for (int x = 0; x < 4; ++x) {
            rows.insert(rows.end(), {200, 100, 50});
        }
    }
    chunk(out, "IDAT", zlibCompress(rows));
    if (end) {
        chunk(out, "IEND", {});
    }
    return out;
}

// A bKGD chunk whose length field claims `length` bytes while two follow.
Bytes brokenBackground(std::uint32_t length) {
    Bytes out;
    put32(out, length);
    // No checksum follows the two data bytes; what comes next in the file is the length field of
    // IDAT.
    out.insert(out.end(), {'b', 'K', 'G', 'D', 0, 1});
    return out;
}

// A JPEG start with a frame header of the given size and nothing after it.
Bytes jpegHeader(std::uint16_t width, std::uint16_t height) {
    // Start of image, then a baseline frame header. Its length 11 counts itself: 2 + 1 (precision)
    // + 2 (height) + 2 (width) + 1 (component count) + 3 (one component). Height comes before
    // width.
    return {0xFF,
            0xD8,
            0xFF,
            0xC0,
            0,
            11,
            8,
            static_cast<std::uint8_t>(height >> 8),
            static_cast<std::uint8_t>(height),
            static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(width),
            1,
            1,
            0x11,
            0};
}

class ImageDecodeTest : public MediaTest {};

}  // namespace

TEST_F(ImageDecodeTest, GoodPngAndJpegFilesDecode) {
    auto decoded = decodeImage(png(), "good.png");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 4);
    EXPECT_EQ(decoded->pixel(3, 3)[0], 200);

    // JPEG is lossy, so a colour need not come back exactly. The sides differ, so a reader that
    // swapped them would fail.
    ASSERT_TRUE(saveImage(solidImage(6, 5, kRed), path("writable/good.jpg")));
    const auto jpeg = FileUtils::getInstance().getDataFromFile(path("writable/good.jpg"));
    decoded = decodeImage(jpeg, "good.jpg");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->width, 6);
    EXPECT_EQ(decoded->height, 5);
}

TEST_F(ImageDecodeTest, DamagedAndHostileFilesAreRefusedWithALogLine) {
    Bytes xcf = {'g', 'i', 'm', 'p', ' ', 'x', 'c', 'f', ' ', 'f', 'i', 'l', 'e', 0};
    xcf.insert(xcf.end(), {0x7F, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0});
    Bytes bmp = {'B', 'M'};
    bmp.resize(64, 0);
    // Goes from the start of the image straight to a scan (0xDA) and the end marker, so no size is
    // ever given.
    Bytes jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0, 2, 0xFF, 0xD9};
    struct Case {
        const char* what;
        Bytes bytes;
        const char* logged;
    };
    // A length of 0xFFFFFFFF plus the 12 bytes of chunk overhead wraps to 11 in 32 bits, so the
    // bounds check must not add that way. 100000 x 4 would take only 1.6 MB as RGBA: the long side
    // alone is reason to refuse it.
    const Case cases[] = {
        {"bKGD claiming 2 GB", png(4, 4, brokenBackground(0x7FFFFFFF)), "past the end"},
        {"bKGD claiming 4 GB", png(4, 4, brokenBackground(0xFFFFFFFF)), "past the end"},
        {"no IEND", png(4, 4, {}, false), "truncated"},
        {"zero width", png(0, 4), "refused size 0x4"},
        {"zero height", png(4, 0), "refused size 4x0"},
        {"100000 pixels wide", png(100000, 4), "refused size 100000x4"},
        {"a square of 10000", png(10000, 10000), "refused size"},
        {"XCF", xcf, "not a PNG, JPEG or PVR"},
        {"BMP", bmp, "not a PNG, JPEG or PVR"},
        {"empty", {}, "not a PNG, JPEG or PVR"},
        {"JPEG 65535 x 65535", jpegHeader(65535, 65535), "refused size"},
        {"JPEG of width 0", jpegHeader(0, 16), "refused size"},
        {"JPEG without a frame", jpegNoFrame, "no frame header"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged for an earlier one cannot satisfy this
        // one. The name ends in .png even for the JPEG cases, so the reader has to go by content.
        LogCapture capture;
        EXPECT_FALSE(decodeImage(c.bytes, "bad.png")) << c.what;
        EXPECT_TRUE(capture.contains(c.logged))
            << c.what << ": " << (capture.lines().empty() ? "(no log)" : capture.lines()[0]);
    }
}
