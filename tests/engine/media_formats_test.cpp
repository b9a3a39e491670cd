// Readers of the data formats: property lists, CCZ-wrapped PVR textures, base64 / gzip.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include "engine/codec.h"
#include "engine/image_io.h"
#include "engine/log.h"
#include "engine/plist.h"
#include "engine/pvr_ccz.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// Overwrites bytes in place, so the length stays the same: patched(good, 12, ...) with four values
// replaces bytes 12 to 15. Input too short for the patch comes back unchanged.
std::vector<std::uint8_t> patched(std::vector<std::uint8_t> bytes, size_t at,
                                  std::initializer_list<std::uint8_t> with) {
    if (bytes.size() < at + with.size())
        return bytes;
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
}

// The text before the body is exactly 60 characters long, which the truncated case below depends
// on.
std::string plistDoc(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

}  // namespace

TEST(Plist, ReadsEveryValueKindAndConvertsNumbers) {
    const auto v = parsePlist(plistDoc(R"(<dict>
        <key>s</key><string>hello</string>
        <key>i</key><integer>42</integer>
        <key>r</key><real>2.5</real>
        <key>intAsReal</key><integer>3</integer>
        <key>realAsInt</key><real>7.0</real>
        <key>empty</key><integer></integer>
        <key>t</key><true/>
        <key>f</key><false/>
        <key>list</key><array><integer>1</integer><string>x</string><dict/></array>
        <key>nested</key><dict><key>k</key><real>-1e2</real></dict>
        <key>bytes</key><data>aGk=</data>
    </dict>)"),
                              "all.plist");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->getString("s"), "hello");
    EXPECT_EQ(v->getInteger("i"), 42);
    EXPECT_DOUBLE_EQ(v->getReal("r"), 2.5);
    EXPECT_DOUBLE_EQ(v->getReal("intAsReal"), 3.0);
    EXPECT_EQ(v->getInteger("realAsInt"), 7);
    // An empty element is present and reads as 0, so the fallback 99 is not used; the false value
    // below likewise wins over its fallback.
    EXPECT_EQ(v->getInteger("empty", 99), 0);
    EXPECT_TRUE(v->getBool("t"));
    EXPECT_FALSE(v->getBool("f", true));
    ASSERT_EQ(v->find("list")->asArray().size(), 3u);
    EXPECT_EQ(v->find("list")->asArray()[1].asString(), "x");
    // Exponents are accepted: -1e2 is -100.
    EXPECT_DOUBLE_EQ(v->find("nested")->getReal("k"), -100.0);
    const auto& bytes = v->find("bytes")->asData();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hi");
    EXPECT_EQ(v->getReal("missing", 1.5), 1.5);
}

TEST(Plist, RejectsMalformedDocumentsWithALogLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Each document breaks one rule, and the fragment shows that the reader failed for that reason
    // and no other. Cutting the last one at 60 characters leaves only the declaration and the
    // opening plist tag, so the root is never closed.
    const Case cases[] = {
        {"broken XML", plistDoc("<dict><key>a</key><string>x</dict>"), "malformed XML"},
        {"not a plist", "<?xml version=\"1.0\"?><dict/>", "no <plist> root"},
        {"empty plist", plistDoc(""), "empty <plist>"},
        {"key without value", plistDoc("<dict><key>a</key></dict>"), "has no value"},
        {"value without key", plistDoc("<dict><string>x</string></dict>"), "expected <key>"},
        {"two keys", plistDoc("<dict><key>a</key><key>b</key><true/></dict>"),
         "followed by another key"},
        {"bad number", plistDoc("<dict><key>a</key><integer>12abc</integer></dict>"),
         "not a number"},
        {"bad base64", plistDoc("<dict><key>a</key><data>@@@</data></dict>"), "not valid base64"},
        {"unknown element", plistDoc("<dict><key>a</key><banana/></dict>"), "unknown element"},
        {"truncated", plistDoc("<dict><key>a</key><string>x</string>").substr(0, 60),
         "malformed XML"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(parsePlist(c.text, "bad.plist")) << c.what;
        // The log line has to name the document, or a bad file could not be found among many.
        EXPECT_TRUE(capture.contains("bad.plist")) << c.what;
        EXPECT_TRUE(capture.contains(c.logged))
            << c.what << ": " << (capture.lines().empty() ? "" : capture.lines()[0]);
    }
}

TEST(Plist, GeometryStrings) {
    // Origin first, then size. Points may have a space after the comma, as the next one does.
    auto r = parsePlistRect("{{2,3},{40,50}}");
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, Rect(2, 3, 40, 50));
    auto p = parsePlistPoint("{-1.5, 2}");
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, Vec2(-1.5f, 2));
    EXPECT_FALSE(parsePlistRect("{{1,2},{3}}"));
    EXPECT_FALSE(parsePlistPoint("{a,b}"));
    // An extra number makes the string invalid; it is not silently dropped.
    EXPECT_FALSE(parsePlistPoint("{1,2,3}"));
}

TEST(Codec, Base64AndInflateBothHeaderKinds) {
    // The line break inside the text must be skipped, since encoded data is often wrapped.
    auto decoded = base64Decode("U2FmYXJp\nUm9hZA==");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::string(decoded->begin(), decoded->end()), "SafariRoad");

    const std::vector<std::uint8_t> text{'z', 'e', 'b', 'r', 'a'};
    auto zl = inflateBytes(zlibCompress(text));
    ASSERT_TRUE(zl);
    EXPECT_EQ(*zl, text);

    // The same stream as gzip.
    z_stream zs{};
    // 15 is the window size, and adding 16 makes zlib write a gzip header and trailer instead of
    // its own.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Ample for five bytes of text, so a single deflate() call with Z_FINISH completes the stream.
    std::vector<std::uint8_t> gz(256);
    // zlib declares the input pointer as non-const but only reads through it.
    zs.next_in = const_cast<Bytef*>(text.data());
    zs.avail_in = static_cast<uInt>(text.size());
    zs.next_out = gz.data();
    zs.avail_out = static_cast<uInt>(gz.size());
    deflate(&zs, Z_FINISH);
    // Must come before deflateEnd(), while the stream's counters are still valid.
    gz.resize(zs.total_out);
    deflateEnd(&zs);
    auto fromGzip = inflateBytes(gz);
    ASSERT_TRUE(fromGzip);
    EXPECT_EQ(*fromGzip, text);

    std::string error;
    EXPECT_FALSE(inflateBytes(std::vector<std::uint8_t>{1, 2, 3, 4, 5}, &error));
    EXPECT_FALSE(error.empty());
}

TEST(PvrCcz, DecodesRgba8888AndUndoesPremultipliedColour) {
    Image img(3, 2);
    fillRect(img, 0, 0, 3, 2, Rgba{200, 100, 50, 255});
    // One half-transparent pixel in the last corner; with full alpha everywhere, premultiplying
    // would change nothing and the test could not tell the two forms apart.
    fillRect(img, 2, 1, 1, 1, Rgba{200, 100, 50, 128});
    for (bool premultiplied : {false, true}) {
        // Twelve bytes of metadata shift the pixels, so a reader that ignored the field would
        // return wrong colours.
        const auto ccz = makeCcz(makePvr3(img, premultiplied, 12));
        auto decoded = decodeImage(ccz, "pic.pvr.ccz");
        ASSERT_TRUE(decoded) << premultiplied;
        EXPECT_EQ(decoded->width, 3);
        EXPECT_EQ(decoded->height, 2);
        // No tolerance: with alpha 255 the colours are the same in both forms.
        EXPECT_TRUE(near(Rgba{decoded->pixel(0, 0)[0], decoded->pixel(0, 0)[1],
                              decoded->pixel(0, 0)[2], decoded->pixel(0, 0)[3]},
                         Rgba{200, 100, 50, 255}, 0));
        const auto* edge = decoded->pixel(2, 1);
        // Eight-bit rounding loses a little here: 200 * 128 / 255 = 100.4 is stored as 100, which
        // comes back as 100 * 255 / 128 = 199.2.
        EXPECT_TRUE(near(Rgba{edge[0], edge[1], edge[2], edge[3]}, Rgba{200, 100, 50, 128}, 2))
            << premultiplied;
    }
}

TEST(PvrCcz, RejectsBrokenFilesWithALogLine) {
    Image img = solidImage(4, 4, kRed);
    // 4 x 4 pixels give 64 bytes, which with the 52-byte header make a PVR of 116.
    const auto pvr = makePvr3(img);
    const auto good = makeCcz(pvr);

    auto truncatedStream = good;
    truncatedStream.resize(good.size() - 10);
    const auto wrongSignature = patched(good, 0, {'X'});
    // Keeps the valid 16-byte header, so the reader gets as far as inflating the filler.
    std::vector<std::uint8_t> zlibGarbage(good.begin(), good.begin() + 16);
    zlibGarbage.resize(good.size(), 0x5A);
    // Claims 117 bytes while the stream inflates to 116; the stream itself is intact, so only
    // comparing the two lengths reveals it.
    const auto longer = static_cast<std::uint32_t>(pvr.size() + 1);
    const auto wrongLength =
        patched(good, 12,
                {static_cast<std::uint8_t>(longer >> 24), static_cast<std::uint8_t>(longer >> 16),
                 static_cast<std::uint8_t>(longer >> 8), static_cast<std::uint8_t>(longer)});
    // Byte 5 is the low byte of the compression type.
    const auto badCompression = patched(good, 5, {1});
    // Offset 12 holds the four channel widths, behind the channel names at offset 8.
    const auto pvr4444 = patched(pvr, 12, {4, 4, 4, 4});
    // Zeros in the upper four bytes mark the field as a numbered format instead of a list of
    // channels.
    const auto compressedFormat = patched(pvr, 8, {2, 0, 0, 0, 0, 0, 0, 0});  // a PVRTC code
    auto truncatedPixels = pvr;
    // The CCZ wrapper is made after the cut, so its length is right and only the PVR inside is
    // short.
    truncatedPixels.resize(pvr.size() - 5);
    // Offset 48 is the metadata size; its three low bytes now claim 16777215 bytes.
    const auto hugeMetadata = patched(pvr, 48, {0xFF, 0xFF, 0xFF});
    const auto notPvr = patched(pvr, 0, {0});

    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* logged;
    };
    const Case cases[] = {
        {"short header", std::vector<std::uint8_t>(good.begin(), good.begin() + 10),
         "truncated header"},
        {"truncated zlib stream", truncatedStream, "zlib error"},
        {"wrong signature", wrongSignature, "wrong signature"},
        {"zlib error", zlibGarbage, "zlib error"},
        {"length mismatch", wrongLength, "header says"},
        {"unknown compression", badCompression, "unsupported compression"},
        {"RGBA4444", makeCcz(pvr4444), "unsupported pixel format"},
        {"PVRTC", makeCcz(compressedFormat), "unsupported pixel format"},
        {"truncated pixels", makeCcz(truncatedPixels), "truncated pixel data"},
        {"huge metadata", makeCcz(hugeMetadata), "truncated metadata"},
        {"no PVR inside", makeCcz(notPvr), "wrong signature"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_FALSE(decodeImage(c.bytes, "bad.pvr.ccz")) << c.what;
        EXPECT_TRUE(capture.contains(c.logged))
            << c.what << ": " << (capture.lines().empty() ? "(no log)" : capture.lines()[0]);
    }
    // The CCZ reader itself names a wrong signature.
    LogCapture capture;
    EXPECT_FALSE(decodeCcz(wrongSignature, "bad.pvr.ccz"));
    EXPECT_TRUE(capture.contains("wrong signature"));
}

// The older header has 13 words of four bytes, 52 in all, which is also the value of its first
// word. Its signature stands near the end instead of at the start.
TEST(PvrCcz, ReadsVersion2Rgba8888) {
    Image img = solidImage(2, 2, Rgba{1, 2, 3, 4});
    std::vector<std::uint8_t> v2;
    auto put = [&](std::uint32_t v) {
        auto b = le32(v);
        v2.insert(v2.end(), b.begin(), b.end());
    };
    put(52);
    put(2);     // height
    put(2);     // width
    put(0);     // mipmaps
    put(0x12);  // flags: RGBA8888
    // 2 * 2 pixels of 4 bytes each; the next word is the bits per pixel.
    put(16);    // data length
    put(32);
    // Masks for red, green, blue and alpha. Red is in the lowest byte, so in a little-endian file
    // the bytes of a pixel lie in the order R, G, B, A.
    put(0xFF);
    put(0xFF00);
    put(0xFF0000);
    put(0xFF000000);
    v2.insert(v2.end(), {'P', 'V', 'R', '!'});
    put(1);
    v2.insert(v2.end(), img.pixels.begin(), img.pixels.end());
    auto decoded = decodePvr(v2, "old.pvr");
    ASSERT_TRUE(decoded);
    // The bytes must come back untouched. Dividing by alpha would show at once: with alpha 4, a
    // red of 1 would become about 64.
    EXPECT_EQ(decoded->pixels, img.pixels);
}
