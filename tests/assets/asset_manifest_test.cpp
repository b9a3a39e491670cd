// Every asset the manifests list is loaded with the engine, the way the game loads it: pictures
// decode, atlases hold their frames, particle descriptions load with their textures, sounds and
// music decode, fonts open. Failures are collected so one run names every broken path.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "assets/manifest.h"
#include "engine/audio_engine.h"
#include "engine/file_utils.h"
#include "engine/font_library.h"
#include "engine/log.h"
#include "engine/particle_config.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace {

using assets_test::endsWith;
using assets_test::ManifestEntry;
using assets_test::readManifest;

const std::string kAssetRoot = std::string(SAFARI_RESOURCE_ROOT) + "/assets/iPhone";

// Joins the named manifests in the order given. Each entry keeps its own manifest name and line,
// so where() still points to the right place after joining. A manifest that cannot be opened adds
// no entries and raises no error.
std::vector<ManifestEntry> entries(std::initializer_list<const char*> names) {
    std::vector<ManifestEntry> all;
    for (const char* name : names) {
        auto part = readManifest(SAFARI_MANIFEST_DIR, name);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// Sounds are the files under "sfx/" (one voice line has no extension) and any audio file.
bool isSound(const std::string& path) {
    // rfind with start 0 can only match at the front, so this is a prefix test.
    return path.rfind("sfx/", 0) == 0 || endsWith(path, ".mp3") || endsWith(path, ".wav") ||
           endsWith(path, ".ogg");
}

// One indented line per problem; an empty list gives an empty string.
std::string report(const std::vector<std::string>& problems) {
    std::string out;
    for (const auto& p : problems) {
        out += "\n  " + p;
    }
    return out;
}

class AssetManifest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here makes the framework skip the test body, so a build without assets
        // gives this one message instead of one complaint per path.
        ASSERT_TRUE(std::filesystem::is_directory(kAssetRoot))
            << "no generated assets at " << kAssetRoot << " (build the 'assets' target)";
        // A fresh FileUtils carries no search paths from other tests, and the emptied caches make
        // pictures and atlases load again. Without that, a broken file could pass on a texture or
        // frame loaded earlier.
        engine::FileUtils::resetInstance();
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(SAFARI_RESOURCE_ROOT);
        files.addSearchPath("assets/iPhone");
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override {
        engine::TextureCache::getInstance().removeAllTextures();
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::FileUtils::resetInstance();
    }
};

TEST_F(AssetManifest, ManifestsListPicturesParticlesAndSounds) {
    // The manifests are the list the game's constants are checked against; an empty or missing
    // one would make every other test here pass vacuously.
    for (const char* name : {"pictures.txt", "characters.txt", "particles.txt", "sounds.txt"}) {
        EXPECT_FALSE(readManifest(SAFARI_MANIFEST_DIR, name).empty()) << name;
    }
}

TEST_F(AssetManifest, EveryPathIsListedOnce) {
    std::set<std::string> seen;
    std::vector<std::string> problems;
    for (const auto& e :
         entries({"pictures.txt", "characters.txt", "particles.txt", "sounds.txt", "data.txt"})) {
        // Many frames can share one atlas, so the frame name is part of the key: two frames of one
        // plist differ, the same frame given twice does not. The manifests are joined first, so a
        // path repeated in another manifest is caught too.
        const std::string key = e.frame.empty() ? e.path : e.path + ":" + e.frame;
        if (!seen.insert(key).second) {
            problems.push_back(e.where() + ": " + key + " is listed twice");
        }
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(AssetManifest, PicturesDecode) {
    std::vector<std::string> problems;
    int count = 0;
    for (const auto& e : entries({"pictures.txt", "characters.txt"})) {
        // Frame entries name a plist, which is not a picture; AtlasesHoldTheirFrames covers them.
        if (!e.frame.empty()) {
            continue;
        }
        ++count;
        auto texture = engine::TextureCache::getInstance().addImage(e.path);
        if (texture->isEmpty()) {
            problems.push_back(e.where() + ": " + e.path + " does not decode");
        }
    }
    // With no pictures at all, problems would be empty too, so the count has to show that the loop
    // did some work.
    EXPECT_GT(count, 0);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(AssetManifest, AtlasesHoldTheirFrames) {
    auto& frames = engine::SpriteFrameCache::getInstance();
    std::vector<std::string> problems;
    std::set<std::string> atlases;
    for (const auto& e : entries({"pictures.txt", "characters.txt"})) {
        if (e.frame.empty()) {
            continue;
        }
        // Each atlas is loaded at its first entry only, since insert() tells whether the path is
        // new. If loading fails, that entry reports the atlas and goes no further; later entries
        // of the same atlas skip the load and go straight to the frame lookup.
        if (atlases.insert(e.path).second && !frames.addSpriteFramesWithFile(e.path)) {
            problems.push_back(e.where() + ": atlas " + e.path + " does not load");
            continue;
        }
        auto frame = frames.getSpriteFrameByName(e.frame);
        if (!frame) {
            problems.push_back(e.where() + ": " + e.path + " has no frame " + e.frame);
        } else if (!frame->texture || frame->texture->isEmpty()) {
            problems.push_back(e.where() + ": frame " + e.frame + " has no texture");
        }
    }
    EXPECT_FALSE(atlases.empty());
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(AssetManifest, ParticleDescriptionsLoadWithTheirTextures) {
    std::vector<std::string> problems;
    for (const auto& e : entries({"particles.txt"})) {
        // A description can load and still show nothing, so its texture, particle count and
        // emission rate are checked as well.
        auto config = engine::loadParticleConfig(e.path);
        if (!config) {
            problems.push_back(e.where() + ": " + e.path + " does not load");
        } else if (!config->texture || config->texture->isEmpty()) {
            problems.push_back(e.where() + ": " + e.path + " has no texture (" +
                               config->textureFileName + ")");
        } else if (config->maxParticles <= 0 || config->emissionRate() <= 0) {
            problems.push_back(e.where() + ": " + e.path + " emits nothing");
        }
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(AssetManifest, SoundsAndMusicDecode) {
    // The dummy driver gives the mixer an audio device on machines without sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& audio = engine::AudioEngine::getInstance();
    audio.reset();
    ASSERT_TRUE(audio.useMixerBackend());
    std::vector<std::string> problems;
    int count = 0;
    for (const auto& e : entries({"sounds.txt", "data.txt"})) {
        const bool music = e.path.rfind("sfx/bgs/", 0) == 0;
        if (!isSound(e.path)) {
            continue;
        }
        ++count;
        // The capture and the event list start empty for each file, so neither an older "cannot
        // load" line nor an older event can be taken for this file's.
        engine::LogCapture log;
        audio.clearEvents();
        // Loading as an effect decodes the whole file; music is also opened as a stream.
        audio.preloadEffect(e.path);
        if (music) {
            audio.preloadBackgroundMusic(e.path);
        }
        // After the clearing, the first event is the one from preloadEffect(), and it tells
        // whether the file was found. A decoding failure is read from the log instead, so the two
        // together choose between "is missing" and "does not decode".
        const bool found = !audio.getEvents().empty() && audio.getEvents().front().found;
        if (!found || log.contains("cannot load")) {
            problems.push_back(e.where() + ": " + e.path +
                               (found ? " does not decode" : " is missing"));
        }
        audio.unloadEffect(e.path);
    }
    audio.reset();
    EXPECT_GT(count, 0);
    EXPECT_TRUE(problems.empty()) << report(problems);
}

TEST_F(AssetManifest, FontsOpenAndDataFilesAreThere) {
    std::vector<std::string> problems;
    for (const auto& e : entries({"data.txt", "sounds.txt"})) {
        if (endsWith(e.path, ".ttf") || endsWith(e.path, ".otf")) {
            // The lookup goes by bare file name, so a listed "fonts/a.ttf" is asked for as
            // "a.ttf". The answer must end in the listed path; otherwise a font of that name in
            // another place was chosen, or none.
            const std::string file = e.path.substr(e.path.rfind('/') + 1);
            if (!endsWith(engine::FontLibrary::getInstance().resolveFontFile(file), e.path)) {
                problems.push_back(e.where() + ": " + e.path + " is not the font the game finds");
            } else if (!engine::FontLibrary::getInstance().getFont(file, 30)) {
                problems.push_back(e.where() + ": " + e.path + " does not open");
            }
        } else if (!isSound(e.path) &&
                   engine::FileUtils::getInstance().getDataFromFile(e.path).empty()) {
            problems.push_back(e.where() + ": " + e.path + " is missing or empty");
        }
    }
    EXPECT_TRUE(problems.empty()) << report(problems);
}

}  // namespace
