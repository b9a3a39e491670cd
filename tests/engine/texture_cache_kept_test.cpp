// Decoded pictures kept through the loading scene's purge: the most loaded within the budget
// come back without decoding and with their pixels; changed ones, files the game writes, ones
// larger than the budget and all of them with a budget of nothing are let go.

#include <gtest/gtest.h>

#include "engine/texture_cache.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

class KeptPicturesTest : public MediaTest {
  protected:
    void TearDown() override {
        TextureCache::getInstance().setKeptBudget(TextureCache::kDefaultKeptBytes);
        MediaTest::TearDown();
    }
    // Loads a picture and lets it go, as a scene that shows it and is then purged.
    void showAndPurge(const std::string& name) {
        auto& cache = TextureCache::getInstance();
        cache.addImage(name);
        cache.removeUnusedTextures();
    }
};

}  // namespace

TEST_F(KeptPicturesTest, TheMostLoadedPicturesWithinTheBudgetComeBackWithoutDecoding) {
    writePng("a.png", solidImage(16, 16, kRed));  // 1024 bytes decoded
    writePng("b.png", solidImage(16, 16, Rgba{0, 255, 0, 255}));
    writePng("c.png", solidImage(16, 16, Rgba{0, 0, 255, 128}));
    writePng("big.png", solidImage(32, 32, kRed));  // 4096: more than the whole budget
    auto& cache = TextureCache::getInstance();
    cache.setKeptBudget(2048);
    cache.resetDecodeStats();

    showAndPurge("a.png");
    showAndPurge("a.png");  // taken back: loaded twice, decoded once
    EXPECT_EQ(cache.decodeStats().decoded, 1);
    EXPECT_EQ(cache.decodeStats().reused, 1);
    showAndPurge("b.png");
    showAndPurge("c.png");  // over the budget: b and c were loaded once, b is kept longer
    showAndPurge("big.png");
    EXPECT_TRUE(cache.isKept("a.png"));
    EXPECT_FALSE(cache.isKept("b.png"));
    EXPECT_TRUE(cache.isKept("c.png"));
    EXPECT_FALSE(cache.isKept("big.png"));
    EXPECT_EQ(cache.keptBytes(), 2048u);

    auto c = cache.addImage("c.png");
    EXPECT_EQ(cache.decodeStats().decoded, 4) << "a, b, c and big each decoded once";
    EXPECT_EQ(c->getImage().pixels, solidImage(16, 16, Rgba{0, 0, 255, 128}).pixels);
    EXPECT_FALSE(cache.isKept("c.png")) << "in use again";

    // A picture changed in place is not the file's any more.
    c->editImage().pixels[0] = 1;
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.isCached("c.png")) << "still held";
    c.reset();
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.isKept("c.png"));
    EXPECT_EQ(cache.addImage("c.png")->getImage().pixels[0], 0) << "decoded from the file again";

    cache.removeTextureForKey("a.png");
    EXPECT_FALSE(cache.isKept("a.png")) << "removing a picture by name drops its kept copy";
    showAndPurge("b.png");
    EXPECT_TRUE(cache.isKept("b.png"));
    cache.setKeptBudget(0);
    EXPECT_EQ(cache.keptBytes(), 0u);
    showAndPurge("b.png");
    EXPECT_FALSE(cache.isKept("b.png"));

    cache.setKeptBudget(2048);
    // A photo the game saved may be written again under its name.
    writePng("writable/photo.png", solidImage(4, 4, kRed));
    ASSERT_FALSE(cache.addImage(path("writable/photo.png"))->isEmpty());
    cache.removeUnusedTextures();
    EXPECT_FALSE(cache.isKept(path("writable/photo.png")));
}
