// Labels: font names mapped to bundled free fonts, sizes, alignment inside a box.

#include <gtest/gtest.h>

#include "engine/font_library.h"
#include "engine/label.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

class LabelTest : public MediaTest {};

TEST_F(LabelTest, GameFontNamesResolveToInstalledFreeFonts) {
    auto& fonts = FontLibrary::getInstance();
    const std::string marker = fonts.resolveFontFile("Marker Felt");
    const std::string helvetica = fonts.resolveFontFile("Helvetica");
    ASSERT_FALSE(marker.empty());
    ASSERT_FALSE(helvetica.empty());
    EXPECT_NE(marker, helvetica);
    // An unknown name falls back to the same file as Helvetica instead of giving an empty path.
    EXPECT_EQ(fonts.resolveFontFile("Some Unknown Font"), helvetica);

    // A copy in the resources' fonts folder wins over the system's.
    std::filesystem::create_directories(root_ / "fonts");
    // The copy is named after the font without its space. The same name was already resolved
    // above, so an answer remembered from that call must not hide the new file.
    std::filesystem::copy_file(marker, root_ / "fonts" / "MarkerFelt.ttf");
    EXPECT_EQ(fonts.resolveFontFile("Marker Felt"), (root_ / "fonts" / "MarkerFelt.ttf").string());
}

TEST_F(LabelTest, SizesFollowTheTextOrTheBoxAndAlignInside) {
    auto label = Label::create("5 / 10", "Marker Felt", 30);
    ASSERT_TRUE(label->getTexture());
    const Size natural = label->getContentSize();
    EXPECT_GT(natural.width, 30);
    // The limits are loose because the exact height depends on the font file found on the system.
    EXPECT_GT(natural.height, 25);
    EXPECT_LT(natural.height, 60);
    // Without a box the content size is measured anew when the text changes.
    label->setString("5 / 10 / 20");
    EXPECT_GT(label->getContentSize().width, natural.width);

    auto boxed = Label::create("Hi", "Helvetica", 32, Size(300, 96), TextHAlignment::Left,
                               TextVAlignment::Top);
    EXPECT_EQ(boxed->getContentSize(), Size(300, 96));
    const Rect text = boxed->getTextRect();
    // y is up, so text at the top has its upper edge at the box height, 96, and text at the bottom
    // has its lower edge at 0.
    EXPECT_FLOAT_EQ(text.getMinX(), 0);
    EXPECT_FLOAT_EQ(text.getMaxY(), 96);
    boxed->setHorizontalAlignment(TextHAlignment::Right);
    boxed->setVerticalAlignment(TextVAlignment::Bottom);
    EXPECT_NEAR(boxed->getTextRect().getMaxX(), 300, 1);
    EXPECT_FLOAT_EQ(boxed->getTextRect().getMinY(), 0);

    auto empty = Label::create("", "Helvetica", 20);
    // Empty text leaves the label without a texture, so code that uses the texture has to allow
    // for null.
    EXPECT_FALSE(empty->getTexture());
}

TEST_F(LabelTest, LongTextWrapsToTheBoxWidth) {
    auto label = Label::create("a fairly long line of text that cannot fit", "Helvetica", 20,
                               Size(120, 200), TextHAlignment::Center, TextVAlignment::Center);
    // One unit of slack over the box width of 120 for rounding.
    EXPECT_LE(label->getTextRect().size.width, 121);
    EXPECT_GT(label->getTextRect().size.height, 45);  // several lines
}

TEST_F(LabelTest, DrawsInTheNodesColour) {
    auto root = Node::create();
    auto label = Label::create("MMMM", "Helvetica", 40);
    label->setTextColor(Color3B{255, 0, 0});
    label->setPosition(100, 100);
    root->addChild(label);
    const Image frame = render(*root);
    // Smoothed letter edges blend red into the black background and give dark reds, which count as
    // neither. Green or blue above 30 anywhere means the label was tinted wrongly.
    int red = 0, other = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const auto* p = frame.pixel(x, y);
            if (p[0] > 200 && p[1] < 30 && p[2] < 30)
                ++red;
            if (p[1] > 30 || p[2] > 30)
                ++other;
        }
    }
    EXPECT_GT(red, 200);
    EXPECT_EQ(other, 0);
}
