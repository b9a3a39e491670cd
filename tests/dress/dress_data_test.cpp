// The two dress-up records: their categories, and every picture they name among the assets.

#include "dress_harness.h"
#include "engine/file_utils.h"

namespace dress_test {
namespace {

using dress_parts::numbered;

// One level's expected figures. itemCounts and removable run parallel to the record's categories,
// one entry each in the same order. The record is held as a function, not a reference, so that it
// can be asked for again after each device change.
struct RecordCase {
    const char* name;
    const DressLevelRecord& (*record)();
    std::vector<int> itemCounts;
    std::vector<bool> removable;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RecordCase's namespace.
// It prints the level's name in place of a dump of the struct.
void PrintTo(const RecordCase& c, std::ostream* os) {
    *os << c.name;
}

class DressRecordTest : public DressTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(DressRecordTest, CategoriesAndEveryPictureTheyName) {
    for (const DeviceProfile* device : {&kIphone4, &kIphone5, &kIpad}) {
        // Must come before record(), whose pictures and placement depend on the current device
        // class.
        useDeviceWithPixels(*device);
        const DressLevelRecord& record = GetParam().record();
        auto& files = engine::FileUtils::getInstance();
        auto exists = [&files](const std::string& path) { return files.isFileExist(path); };

        const auto& categories = record.benchData.itemIconData;
        // A hard stop, since the loop below indexes the expected lists by category; removable
        // needs as many entries as itemCounts.
        ASSERT_EQ(categories.size(), GetParam().itemCounts.size());
        for (size_t k = 0; k < categories.size(); ++k) {
            const DressCategory& c = categories[k];
            EXPECT_EQ(c.itemCount(), GetParam().itemCounts[k]) << "category " << k + 1;
            EXPECT_EQ(c.count, c.last);
            EXPECT_EQ(c.initialItem, 1);
            EXPECT_EQ(c.removable, GetParam().removable[k]) << "category " << k + 1;
            // Items are numbered from 1, so a count of 4 asks for icons and garments 1 to 4.
            for (int i = 1; i <= c.itemCount(); ++i) {
                EXPECT_TRUE(exists(numbered(c.iconFormat, i))) << numbered(c.iconFormat, i);
                EXPECT_TRUE(exists(numbered(c.garmentFormat, i))) << numbered(c.garmentFormat, i);
            }
            // A category's garment goes on the model layer with its layerTag, so a tag that no
            // model row carries would leave it nowhere to show.
            const bool dressesALayer =
                std::any_of(record.modelData.begin(), record.modelData.end(),
                            [&c](const LayoutRecord& row) { return row.tag == c.layerTag; });
            EXPECT_TRUE(dressesALayer) << "category " << k + 1;
        }
        for (const LayoutRecord& row : record.modelData) {
            EXPECT_TRUE(exists(row.image)) << row.image;
        }
        for (const DressTypeIcon& icon : record.benchData.typeIconData) {
            EXPECT_TRUE(exists(icon.image)) << icon.image;
            EXPECT_TRUE(exists(icon.selectImage)) << icon.selectImage;
        }
        EXPECT_TRUE(exists(record.bgImage)) << record.bgImage;
        EXPECT_TRUE(exists(record.opening.storyImage.front()));
        EXPECT_TRUE(exists(record.opening.storyVoice));
    }
}

// In both levels the first two categories cannot be taken off. Sister has 4 * 4 + 2 * 6 = 28
// items, Brother 6 * 4 = 24.
const RecordCase kRecordCases[] = {
    {"Sister", config_dress_data5, {4, 4, 4, 4, 6, 6}, {false, false, true, true, true, true}},
    {"Brother", config_dress_data10, {4, 4, 4, 4, 4, 4}, {false, false, true, true, true, true}},
};

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
std::string recordCaseName(const ::testing::TestParamInfo<RecordCase>& param) {
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Levels, DressRecordTest, ::testing::ValuesIn(kRecordCases),
                         recordCaseName);

// Each record is fetched anew after the device switch, so the values belong to the class just set.
TEST_F(DressTest, EachDeviceClassGetsItsOwnPlacement) {
    useDeviceWithPixels(kIpad);
    EXPECT_EQ(config_dress_data5().bgImage, "backgrounds/LV5-1.png");
    EXPECT_FLOAT_EQ(config_dress_data5().modelProperty.scale, 0.73f);
    useDeviceWithPixels(kIphone5);
    EXPECT_EQ(config_dress_data10().bgImage, "backgrounds/LV10-2.png");
    EXPECT_EQ(config_dress_data10().modelProperty.offset, (engine::Vec2{-60, 50}));
    EXPECT_EQ(config_dress_data10().benchData.itemIconPos.front(), (engine::Vec2{75, 50}));
}

}  // namespace
}  // namespace dress_test
