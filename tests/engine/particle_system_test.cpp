// Particle plists and the particle system's emission, motion and positioning.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/codec.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

namespace {

// Gives every test the same base description with one key varied: 50 particles living 1 second
// each, so 50 / 1 = 50 are emitted per second, launched straight up at 100 points per second
// without variance. The text in extra goes in last, so a key it repeats stands in the dictionary
// twice.
std::string particlePlist(const std::string& extra, int emitterType = 0) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><integer>50</integer>"
           "<key>duration</key><real>-1</real>"
           "<key>particleLifespan</key><real>1</real>"
           "<key>particleLifespanVariance</key><integer>0</integer>"
           "<key>emitterType</key><integer>" +
           std::to_string(emitterType) +
           "</integer>"
           "<key>angle</key><real>90</real><key>angleVariance</key><real>0</real>"
           "<key>speed</key><real>100</real><key>speedVariance</key><real>0</real>"
           "<key>gravityx</key><real>0</real><key>gravityy</key><real>0</real>"
           "<key>startParticleSize</key><real>8</real>"
           "<key>finishParticleSize</key><real>-1</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorRed</key><real>0</real><key>finishColorGreen</key><real>0.5</real>"
           "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
           "<key>blendFuncSource</key><integer>770</integer>"
           "<key>blendFuncDestination</key><integer>1</integer>"
           "<key>textureFileName</key><string>dot.png</string>" +
           extra + "</dict></plist>";
}

// Fixture for plists that name "dot.png". The picture is written into "particles/", the folder the
// tests put their plists in, because the loader looks for the texture beside the plist. The
// Director is reset on both sides of a test, so no running scene carries over into the next one.
class ParticleTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        writePng("particles/dot.png", solidImage(4, 4, Rgba{255, 255, 255, 255}));
        Director::resetInstance();
    }
    void TearDown() override {
        // The Director lets go of its scene before the base class tears down, the reverse of the
        // order in SetUp.
        Director::resetInstance();
        MediaTest::TearDown();
    }
    // A scene running the system; returns it already started.
    std::shared_ptr<ParticleSystem> run(const std::string& file,
                                        std::shared_ptr<Node>* holder = nullptr) {
        auto scene = Scene::create();
        // A plain node sits between scene and system, so a test can move the emitter's parent
        // apart from the emitter itself.
        auto parent = Node::create();
        scene->addChild(parent);
        auto system = ParticleSystem::create(file);
        parent->addChild(system);
        // The Director keeps the scene running after this function returns. A test may call run
        // again, which puts a new scene in place of the last one.
        Director::getInstance().runWithScene(scene);
        if (holder)
            *holder = parent;
        return system;
    }
};

}  // namespace

TEST_F(ParticleTest, ReadsTheDescription) {
    writeText("particles/spark.plist",
              particlePlist(
                  "<key>radialAcceleration</key><integer>3</integer><key>rotationIsDir</key><true/>"
                  "<key>sourcePositionx</key><real>500</real>"));
    auto config = loadParticleConfig("particles/spark.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 50);
    // Derived, not read: 50 particles over a lifespan of 1 second make 50 per second.
    EXPECT_FLOAT_EQ(config->emissionRate(), 50.0f);
    EXPECT_EQ(config->mode, ParticleConfig::EmitterMode::Gravity);
    EXPECT_FLOAT_EQ(config->radialAccel, 3.0f);  // an integer where a real is expected
    EXPECT_TRUE(config->rotationIsDir);
    EXPECT_TRUE(config->blend.isAdditive());
    ASSERT_TRUE(config->texture);
    EXPECT_EQ(config->texture->getPixelsWide(), 4);  // "dot.png" beside the plist
}

// Numbers beyond what their field holds (a real too big for an integer, one in a string, not a
// number at all) are refused with a log line and the field's default is used.
TEST_F(ParticleTest, OutOfRangeNumbersFallBackToTheDefaults) {
    // Swaps the first match in a copy of the text. The wanted piece must be present: find would
    // otherwise give npos, and std::string::replace throws std::out_of_range for that position.
    auto replace = [](std::string text, const std::string& from, const std::string& to) {
        return text.replace(text.find(from), from.size(), to);
    };
    // The base text already sets speed to 100, so this plist holds the key twice. The check on
    // speed below therefore asks only for a finite value, not for a certain number.
    std::string text = particlePlist("<key>speed</key><real>1e300</real>");
    text = replace(text, "<integer>50</integer>", "<real>1e19</real>");
    text = replace(text, "<key>emitterType</key><integer>0</integer>",
                   "<key>emitterType</key><string>-1e19</string>");
    text = replace(text, "<integer>770</integer>", "<real>nan</real>");
    text = replace(text, "<key>blendFuncDestination</key><integer>1</integer>",
                   "<key>blendFuncDestination</key><integer>99999999999</integer>");
    text = replace(text, "<key>angle</key><real>90</real>", "<key>angle</key><real>inf</real>");
    writeText("particles/wild.plist", text);
    // Has to exist before the load, since the lines checked below are logged during it.
    LogCapture logs;
    auto config = loadParticleConfig("particles/wild.plist");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 0);
    EXPECT_EQ(config->mode, ParticleConfig::EmitterMode::Gravity);
    // Both blend keys were refused, so the pair as a whole must equal a default-built one.
    EXPECT_EQ(config->blend, BlendFunc{});
    EXPECT_FLOAT_EQ(config->angle, 0.0f);
    EXPECT_TRUE(std::isfinite(config->speed));
    // The log text is matched word for word, with the limits and the substitute value, so
    // rewording the message breaks this test.
    EXPECT_TRUE(logs.contains("maxParticles 1e+19 is outside 0 to 100000; using 0"));
    EXPECT_TRUE(logs.contains("emitterType -1e+19 is outside"));
    EXPECT_TRUE(logs.contains("blendFuncSource nan is outside"));
    // 99999999999 appears as 1e+11 because the message prints few significant digits and rounds
    // up.
    EXPECT_TRUE(logs.contains("blendFuncDestination 1e+11 is outside"));
    EXPECT_TRUE(logs.contains("angle inf is out of range"));
}

TEST_F(ParticleTest, EmbeddedTextureDataWinsOverTheFile) {
    // A 2 x 3 PNG, gzip-compressed and base64-encoded into the plist.
    writePng("tmp/embedded.png", solidImage(2, 3, kRed));
    auto png = FileUtils::getInstance().getDataFromFile(path("tmp/embedded.png"));
    z_stream zs{};
    // For zlib, 15 asks for the largest window and the added 16 for a gzip header and trailer in
    // place of the zlib ones.
    deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // Deflate can make data that is already compressed, such as a PNG, slightly larger. The 256
    // spare bytes let the single Z_FINISH call below write its whole output.
    std::vector<std::uint8_t> gz(png.size() + 256);
    zs.next_in = png.data();
    zs.avail_in = static_cast<uInt>(png.size());
    zs.next_out = gz.data();
    zs.avail_out = static_cast<uInt>(gz.size());
    deflate(&zs, Z_FINISH);
    // Cuts the buffer to the bytes really written; the spare zeros would otherwise be encoded too.
    gz.resize(zs.total_out);
    deflateEnd(&zs);
    static const char* alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < gz.size(); i += 3) {
        // Packs three bytes into 24 bits, with zeros for those past the end, and the four lines
        // below cut them into 6-bit indexes. A lone last byte 0xFF gives 0xFF0000, so indexes 63
        // and 48, and "/w==" with the padding.
        const unsigned n = (gz[i] << 16) | ((i + 1 < gz.size() ? gz[i + 1] : 0) << 8) |
                           (i + 2 < gz.size() ? gz[i + 2] : 0);
        b64 += alphabet[(n >> 18) & 63];
        b64 += alphabet[(n >> 12) & 63];
        b64 += i + 1 < gz.size() ? alphabet[(n >> 6) & 63] : '=';
        b64 += i + 2 < gz.size() ? alphabet[n & 63] : '=';
    }
    writeText("particles/embedded.plist",
              particlePlist("<key>textureImageData</key><string>" + b64 + "</string>"));
    auto config = loadParticleConfig("particles/embedded.plist");
    ASSERT_TRUE(config);
    // The plist still names the 4 x 4 "dot.png", so a size of 2 x 3 can come only from the
    // embedded picture.
    EXPECT_EQ(config->texture->getPixelsWide(), 2);
    EXPECT_EQ(config->texture->getPixelsHigh(), 3);

    // Data that yields no picture must not fail the load: the key is named in the log and the
    // texture file is used instead.
    writeText("particles/garbled.plist",
              particlePlist("<key>textureImageData</key><string>H4sIAAAA</string>"));
    LogCapture capture;
    auto garbled = loadParticleConfig("particles/garbled.plist");
    ASSERT_TRUE(garbled);
    EXPECT_TRUE(capture.contains("textureImageData"));
    EXPECT_EQ(garbled->texture->getPixelsWide(), 4);  // falls back to the file
}

TEST_F(ParticleTest, BrokenFilesGiveAnInertSystem) {
    // Three ways to fail: XML cut off after a key, a well-formed plist of another kind, and a file
    // that was never written.
    writeText("particles/broken.plist", "<plist><dict><key>maxParticles</key>");
    writeText("particles/other.plist", "<plist><dict><key>frames</key><dict/></dict></plist>");
    for (const char* file :
         {"particles/broken.plist", "particles/other.plist", "particles/none.plist"}) {
        // A fresh capture for each file, made before the system is created, so each one has to log
        // a line of its own.
        LogCapture capture;
        // Even for a bad file create must give a node, because run adds it to the scene and the
        // frames below step it.
        auto system = run(file);
        Director::getInstance().stepFrames(30);
        EXPECT_EQ(system->getParticleCount(), 0) << file;
        EXPECT_FALSE(capture.lines().empty()) << file;
    }
}

TEST_F(ParticleTest, EmitsAtTheRateMovesAndFadesOverTheLife) {
    writeText("particles/spark.plist", particlePlist(""));
    auto system = run("particles/spark.plist");
    // With Grouped the stored pos is the offset from the source, so the loop below can compare it
    // with plain distances.
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    Director::getInstance().stepFrames(30, 1.0f / 60);  // 0.5 s at 50 per second
    EXPECT_NEAR(system->getParticleCount(), 25, 1);
    // By now 1.5 seconds have passed. Particles die after 1 second as fast as new ones come, so
    // the count settles at 50 per second times 1 second, which is also maxParticles.
    Director::getInstance().stepFrames(60, 1.0f / 60);  // life 1 s: steady state
    EXPECT_NEAR(system->getParticleCount(), 50, 3);
    // Straight up at 100 points per second: the oldest is about 100 points above the source.
    float highest = 0;
    // Points into the system's own particle storage, so it is good only until the next frame is
    // stepped.
    const ParticleSystem::Particle* oldest = nullptr;
    for (int i = 0; i < system->getParticleCount(); ++i) {
        const auto& p = system->particles()[i];
        EXPECT_NEAR(p.pos.x, 0, 1e-3);
        // All particles share one speed, so the highest is also the one that has lived longest.
        if (p.pos.y > highest) {
            highest = p.pos.y;
            oldest = &p;
        }
    }
    EXPECT_NEAR(highest, 100, 3);
    ASSERT_TRUE(oldest);
    // Colours run linearly from start to finish over the life. A particle at height 98 is 0.98
    // seconds old, so alpha and red are down to 0.02 and blue is up to 0.98.
    EXPECT_LT(oldest->color.a, 0.05f);  // nearly faded
    EXPECT_LT(oldest->color.r, 0.05f);
    EXPECT_GT(oldest->color.b, 0.95f);
}

TEST_F(ParticleTest, DurationStopAndReset) {
    // The searched text is 15 characters long and occurs twice in the plist. find returns the
    // first match, which is the duration and not finishParticleSize, so emission now ends after
    // 0.2 seconds.
    writeText("particles/burst.plist",
              particlePlist("").replace(particlePlist("").find("<real>-1</real>"), 15,
                                        "<real>0.2</real>"));
    auto system = run("particles/burst.plist");
    auto& director = Director::getInstance();
    director.stepFrames(30, 1.0f / 60);
    EXPECT_FALSE(system->isActive());
    // 0.2 seconds at 50 per second make 10 particles. Only 0.5 seconds have passed, so none has
    // reached its life of 1 second.
    EXPECT_NEAR(system->getParticleCount(), 10, 1);
    // 100 frames are about 1.67 seconds in all, while the last particle, born at 0.2, is gone by
    // 1.2.
    director.stepFrames(70, 1.0f / 60);  // all lived out
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    director.stepFrames(6, 1.0f / 60);
    EXPECT_GT(system->getParticleCount(), 0);
    const int live = system->getParticleCount();
    system->stopSystem();
    director.stepFrames(6, 1.0f / 60);
    // The particles are at most 0.2 seconds old here, so none can die and hide a new one in the
    // count.
    EXPECT_EQ(system->getParticleCount(), live);  // no new ones; the live ones go on
    system->resetSystem();
    // No frame is stepped between the reset and this check, so the clearing must happen in the
    // call itself.
    EXPECT_EQ(system->getParticleCount(), 0);  // reset clears them
}

TEST_F(ParticleTest, FreeRelativeAndGroupedPositioning) {
    writeText("particles/spark.plist", particlePlist(""));
    // The shifts are seen from the emitter. A Free particle keeps its place in the world, so it
    // falls back by 40 when either node moves. A Relative one keeps its place in the parent and
    // goes along with the parent's move. A Grouped one follows both.
    struct Case {
        ParticleSystem::PositionType type;
        float expectedShiftWhenEmitterMoves;  // x shift of a particle, in the node
        float expectedShiftWhenParentMoves;
    };
    // The emitter moves by +40 in x, then its parent by +40.
    const Case cases[] = {
        {ParticleSystem::PositionType::Free, -40, -40},
        {ParticleSystem::PositionType::Relative, -40, 0},
        {ParticleSystem::PositionType::Grouped, 0, 0},
    };
    for (const Case& c : cases) {
        std::shared_ptr<Node> parent;
        auto system = run("particles/spark.plist", &parent);
        system->setPositionType(c.type);
        system->setPosition(100, 100);
        Director::getInstance().stepFrames(3, 1.0f / 60);
        ASSERT_GT(system->getParticleCount(), 0);
        system->stopSystem();
        // No frame is stepped from here on, so the particle does not move by itself and a change
        // comes from the moved nodes alone.
        const auto& p = system->particles()[0];
        const Vec2 before = system->particlePositionInNode(p);
        system->setPosition(140, 100);
        const Vec2 afterEmitter = system->particlePositionInNode(p);
        parent->setPosition(40, 0);
        const Vec2 afterParent = system->particlePositionInNode(p);
        EXPECT_NEAR(afterEmitter.x - before.x, c.expectedShiftWhenEmitterMoves, 1e-3);
        // Measured from the position after the first move, so the two shifts are not added
        // together.
        EXPECT_NEAR(afterParent.x - afterEmitter.x, c.expectedShiftWhenParentMoves, 1e-3);
    }
}

TEST_F(ParticleTest, EveryPositionTypeEmitsFromTheSameSpotOfASizedEmitter) {
    writeText("particles/spark.plist", particlePlist(""));
    for (auto type : {ParticleSystem::PositionType::Free, ParticleSystem::PositionType::Relative,
                      ParticleSystem::PositionType::Grouped}) {
        auto system = run("particles/spark.plist");
        system->setPositionType(type);
        system->setContentSize({100, 100});
        // With a centred anchor and a size of 100 x 100, the position (200, 300) is the middle of
        // the node and its origin lies at (150, 250). Emission has to start from that origin
        // whatever the type.
        system->setAnchorPoint({0.5f, 0.5f});
        system->setPosition(200, 300);
        Director::getInstance().stepFrames(2, 1.0f / 60);
        ASSERT_GT(system->getParticleCount(), 0);
        // Launched straight up without spread: on the node's vertical through its origin.
        const Vec2 at = system->particlePositionInNode(system->particles()[0]);
        EXPECT_NEAR(at.x, 0, 1e-3) << static_cast<int>(type);
        // One frame of flight at 100 points per second is about 1.67 points. The wide tolerance
        // leaves room for when within a frame the particle was born.
        EXPECT_NEAR(at.y, 100.0f / 60, 1.0) << static_cast<int>(type);
    }
}

TEST_F(ParticleTest, RadiusModeCirclesTheSource) {
    // Equal radii keep the distance from the source at 50 for the whole life, while the particles
    // turn by 90 degrees per second. The last argument picks the radius emitter instead of the
    // gravity one.
    writeText("particles/ring.plist",
              particlePlist("<key>maxRadius</key><real>50</real><key>minRadius</key><real>50</real>"
                            "<key>rotatePerSecond</key><real>90</real>",
                            1));
    auto system = run("particles/ring.plist");
    system->setPositionType(ParticleSystem::PositionType::Grouped);
    Director::getInstance().stepFrames(20, 1.0f / 60);
    ASSERT_GT(system->getParticleCount(), 0);
    for (int i = 0; i < system->getParticleCount(); ++i) {
        // Checks the distance alone, so the angle a particle has reached, about 30 degrees after
        // 20 frames, does not matter.
        EXPECT_NEAR(system->particles()[i].pos.length(), 50, 1e-2);
    }
}

TEST_F(ParticleTest, DrawsAdditiveParticlesAtTheEmitter) {
    writeText("particles/spark.plist", particlePlist(""));
    auto system = run("particles/spark.plist");
    system->setPosition(50, 50);
    // Two frames give one particle, still within a few points of the emitter, so its 8-point
    // square covers the pixel sampled below.
    Director::getInstance().stepFrames(2, 1.0f / 60);
    ASSERT_GT(system->getParticleCount(), 0);
    auto renderer = Renderer::createHeadless(100, 100);
    renderer->beginFrame(Color4B{0, 0, 255, 255});
    Director::getInstance().drawScene(*renderer);
    renderer->endFrame();
    const Image frame = renderer->readPixels();
    // Orange-ish added onto blue near the source.
    const Rgba c = at(frame, 50, 51);
    EXPECT_GT(c[0], 200);
    // Adding can only raise a channel, so the full blue of the background stays. Normal blending
    // with a particle that has almost no blue would have lowered it.
    EXPECT_EQ(c[2], 255);
    // Far outside the particle's square, where the cleared colour must be untouched.
    EXPECT_TRUE(near(at(frame, 80, 80), Rgba{0, 0, 255, 255}));
}
