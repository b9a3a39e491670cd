// The quick PNG reader gives the image library's pixels: for every filter on every pixel size
// it reads, for the game's own pictures, and for damaged files (which it leaves to the library).

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "engine/image_io.h"
#include "engine/png_inflate.h"
#include "media_fixtures.h"

using namespace engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the highest byte first, the order PNG uses for lengths, sizes and CRCs: 0x01020304 goes
// out as 1, 2, 3, 4.
void put32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends one whole chunk: data length, four-letter type, data, CRC. `type` must hold at least
// four characters, as exactly four are read.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    // The CRC covers the type and the data but not the length, which is why the two are joined in
    // `typed` first.
    put32(out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A noisy PNG of the colour type, row y filtered with filter y % 5 (the filtered bytes are
// noise too: any bytes are a valid filtered row), its data split over `parts` IDAT chunks.
Bytes noisyPng(std::uint8_t colour, int channels, int w, int h, int parts = 1,
               const Bytes& extra = {}) {
    // A seed made from the arguments gives the same picture on every run; RGBA 37 pixels wide uses
    // 637.
    std::mt19937 random(static_cast<unsigned>(colour * 100 + w));
    Bytes rows;
    for (int y = 0; y < h; ++y) {
        // The filter number leads its row. A picture needs five rows to meet all of 0 to 4; the
        // smallest one here has eight.
        rows.push_back(static_cast<std::uint8_t>(y % 5));
        for (int i = 0; i < w * channels; ++i)
            rows.push_back(static_cast<std::uint8_t>(random()));
    }
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    // Bit depth 8 and the colour type, then zeros for the compression method, the filter method
    // and no interlacing.
    header.insert(header.end(), {8, colour, 0, 0, 0});
    chunk(out, "IHDR", header);
    // `extra` holds finished chunks and goes before the IDAT, where PNG wants a tRNS chunk to
    // stand.
    out.insert(out.end(), extra.begin(), extra.end());
    const Bytes z = media_test::zlibCompress(rows);
    // The + 1 keeps the step above zero and the chunk count within `parts`: 10 bytes in 5 parts
    // gives a step of 3 and four chunks of 3, 3, 3 and 1.
    const std::size_t part = z.size() / static_cast<std::size_t>(parts) + 1;
    for (std::size_t at = 0; at < z.size(); at += part)
        chunk(out, "IDAT",
              Bytes(z.begin() + static_cast<long>(at),
                    z.begin() + static_cast<long>(std::min(z.size(), at + part))));
    chunk(out, "IEND", {});
    return out;
}

// decodeImage with the quick reader on and off; restores it.
struct BothWays {
    std::optional<Image> quick, library;
};

// The switch is global, so it is left on for whatever test runs next.
BothWays decodeBothWays(const Bytes& bytes) {
    BothWays r;
    setQuickPng(true);
    r.quick = decodeImage(bytes, "test.png");
    setQuickPng(false);
    r.library = decodeImage(bytes, "test.png");
    setQuickPng(true);
    return r;
}

class PngQuickTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!quickPngAvailable())
            GTEST_SKIP() << "built without libdeflate";
    }
};

}  // namespace

TEST_F(PngQuickTest, EveryFilterOnEveryPixelSizeGivesTheLibrarysPixels) {
    struct Case {
        const char* what;
        Bytes png;
    };
    const Case cases[] = {
        {"RGBA", noisyPng(6, 4, 37, 21)},
        {"RGB", noisyPng(2, 3, 37, 21)},
        {"grey", noisyPng(0, 1, 19, 11)},
        {"grey and alpha", noisyPng(4, 2, 19, 11)},
        {"RGBA in several chunks", noisyPng(6, 4, 64, 40, 5)},
        {"one pixel wide", noisyPng(6, 4, 1, 12)},
    };
    for (const Case& c : cases) {
        // decodeImage falls back to the library when the quick reader declines, and the comparison
        // below would then set the library against itself. Asking the quick reader directly rules
        // that out.
        ASSERT_TRUE(readPngQuickly(c.png)) << c.what << ": read by the quick reader";
        const BothWays r = decodeBothWays(c.png);
        ASSERT_TRUE(r.quick && r.library) << c.what;
        EXPECT_EQ(r.quick->width, r.library->width) << c.what;
        EXPECT_EQ(r.quick->pixels, r.library->pixels) << c.what;
    }
}

TEST_F(PngQuickTest, TheGamesPicturesDecodeToTheLibrarysPixels) {
    const std::filesystem::path root = std::filesystem::path(SAFARI_RESOURCE_ROOT) / "assets";
    if (!std::filesystem::exists(root))
        GTEST_SKIP() << "no generated assets";
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".png")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        BothWays r = decodeBothWays(bytes);
        // Replaces decodeImage's answer with the quick reader's own, so that a picture it declines
        // fails here instead of passing through the fallback.
        r.quick = readPngQuickly(bytes);
        ASSERT_TRUE(r.quick && r.library) << entry.path() << ": read by the quick reader";
        ASSERT_EQ(r.quick->pixels, r.library->pixels) << entry.path();
        ++compared;
    }
    // A folder without a single PNG must not count as a pass.
    EXPECT_GT(compared, 0);
}

TEST_F(PngQuickTest, FilesItDoesNotTakeOrFindDamagedAreLeftToTheLibrary) {
    Bytes badCrc = noisyPng(6, 4, 8, 8);
    // The file ends with the 12 bytes of IEND, and the 4 before them are the IDAT's CRC. Counting
    // back 20 therefore lands on the fourth byte from the end of the IDAT's data.
    badCrc[badCrc.size() - 20] ^= 0x40;  // inside the IDAT: its CRC no longer holds
    Bytes transparentColour;
    // For an RGB picture tRNS holds three 16-bit samples, here the colour 1, 2, 3.
    chunk(transparentColour, "tRNS", {0, 1, 0, 2, 0, 3});
    struct Case {
        const char* what;
        Bytes png;
    };
    const Case cases[] = {
        {"a damaged chunk", badCrc},
        {"a transparent colour", noisyPng(2, 3, 8, 8, 1, transparentColour)},
        {"a palette", noisyPng(3, 1, 8, 8)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(readPngQuickly(c.png)) << c.what;
        const BothWays r = decodeBothWays(c.png);
        // The library may read a file or refuse it, as with the palette picture that carries no
        // PLTE chunk. What counts is that decodeImage answers alike with the quick reader on and
        // off.
        ASSERT_EQ(r.quick.has_value(), r.library.has_value()) << c.what;
        if (r.quick) {
            EXPECT_EQ(r.quick->pixels, r.library->pixels) << c.what;
        }
    }
}
