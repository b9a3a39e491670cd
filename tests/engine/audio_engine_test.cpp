// The audio engine's journal (silent backend): what was played, when, looped, at what volume.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio_engine.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/transition.h"
#include "media_fixtures.h"

using namespace engine;
using namespace media_test;

// Drives the audio engine through its public calls and checks the events it records, so playback
// can be tested without a sound device. The engine is a singleton, so the fixture resets it before
// and after each test. Three tests stay on the silent backend and read kind, path, handle, loop
// flag, volume and time from the events; the last switches to SDL_mixer and asks the library
// itself what is playing.
class AudioTest : public MediaTest {
  protected:
    void SetUp() override {
        MediaTest::SetUp();
        AudioEngine::getInstance().reset();
        writeText("sfx/bgs/Home.mp3", "not really an mp3");
        writeText("sfx/click.mp3", "not really an mp3");
    }
    void TearDown() override {
        AudioEngine::getInstance().reset();
        MediaTest::TearDown();
    }
};

TEST_F(AudioTest, RecordsMusicAndEffectsWithTimeLoopAndVolume) {
    auto& audio = AudioEngine::getInstance();
    double now = 0;
    // The lambda reads now by reference, so assigning now moves the engine's clock: 1.5 for both
    // effects, 2 for both stops.
    audio.setTimeSource([&now] { return now; });
    EXPECT_TRUE(audio.isSilent());

    audio.playBackgroundMusic("sfx/bgs/Home.mp3");
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    now = 1.5;
    audio.setEffectsVolume(0.25f);
    const unsigned once = audio.playEffect("sfx/click.mp3");
    const unsigned loop = audio.playEffect("sfx/click.mp3", true);
    EXPECT_NE(once, 0u);
    EXPECT_NE(once, loop);
    EXPECT_EQ(audio.getLoopingEffects(), std::vector<unsigned>{loop});
    now = 2;
    audio.stopEffect(loop);
    EXPECT_TRUE(audio.getLoopingEffects().empty());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());

    const auto& e = audio.getEvents();
    // Events follow call order. The volume change at index 1 goes unchecked, which puts the two
    // effects at 2 and 3.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, AudioEvent::Kind::PlayMusic);
    EXPECT_EQ(e[0].path, "sfx/bgs/Home.mp3");
    EXPECT_TRUE(e[0].loop);  // music loops by default
    EXPECT_DOUBLE_EQ(e[0].time, 0);
    EXPECT_EQ(e[2].kind, AudioEvent::Kind::PlayEffect);
    EXPECT_FALSE(e[2].loop);
    EXPECT_FLOAT_EQ(e[2].volume, 0.25f);
    EXPECT_DOUBLE_EQ(e[2].time, 1.5);
    EXPECT_EQ(e[3].handle, loop);
    EXPECT_TRUE(e[3].loop);
    EXPECT_EQ(e[4].kind, AudioEvent::Kind::StopEffect);
    EXPECT_EQ(e[4].handle, loop);
    EXPECT_EQ(e[5].kind, AudioEvent::Kind::StopMusic);
    EXPECT_DOUBLE_EQ(e[5].time, 2);
}

TEST_F(AudioTest, MissingFilesAreLoggedRecordedAndHarmless) {
    auto& audio = AudioEngine::getInstance();
    LogCapture capture;
    const unsigned h = audio.playEffect("sfx/none.mp3");
    audio.preloadBackgroundMusic("sfx/bgs/none.mp3");
    audio.playBackgroundMusic("sfx/bgs/none.mp3", false);
    audio.stopEffect(h);
    EXPECT_TRUE(capture.contains("cannot find effect \"sfx/none.mp3\""));
    EXPECT_TRUE(capture.contains("cannot find music \"sfx/bgs/none.mp3\""));
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    ASSERT_EQ(audio.getEvents().size(), 4u);
    EXPECT_FALSE(audio.getEvents()[0].found);
    // Index 2 is the music, since the preload before it is recorded as well.
    EXPECT_FALSE(audio.getEvents()[2].loop);
}

std::vector<AudioEvent::Kind> kinds(const std::vector<AudioEvent>& events) {
    std::vector<AudioEvent::Kind> out;
    for (const auto& e : events)
        out.push_back(e.kind);
    return out;
}

// Left by a plain replace or at the end of a fade, a scene takes its looped effects with it;
// one-shots play out, and the loops of the scene that came in go on.
TEST_F(AudioTest, LoopedEffectsStopWhenTheSceneThatStartedThemLeaves) {
    auto& audio = AudioEngine::getInstance();
    Director::resetInstance();
    auto& director = Director::getInstance();
    director.runWithScene(Scene::create());
    audio.playEffect("sfx/click.mp3");
    const unsigned loop = audio.playEffect("sfx/click.mp3", true);
    const unsigned other = audio.playEffect("sfx/click.mp3", true);
    audio.stopEffect(other);

    director.replaceScene(Scene::create());
    director.stepFrames(1);
    EXPECT_TRUE(audio.getLoopingEffects().empty());
    auto stops = [&] {
        std::vector<unsigned> handles;
        for (const auto& e : audio.getEvents()) {
            if (e.kind == AudioEvent::Kind::StopEffect)
                handles.push_back(e.handle);
        }
        return handles;
    };
    EXPECT_EQ(stops(), (std::vector<unsigned>{other, loop}));  // the one-shot plays out

    const unsigned secondLoop = audio.playEffect("sfx/click.mp3", true);
    director.replaceScene(TransitionFade::create(0.5f, Scene::create()));
    director.stepFrames(1);
    // The incoming scene runs already; the loop of the one fading out stops with the fade.
    const unsigned thirdLoop = audio.playEffect("sfx/click.mp3", true);
    EXPECT_EQ(audio.getLoopingEffects(), (std::vector<unsigned>{secondLoop, thirdLoop}));
    director.stepFrames(40);
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(audio.getLoopingEffects(), std::vector<unsigned>{thirdLoop});
    Director::resetInstance();
    EXPECT_TRUE(audio.getLoopingEffects().empty());
}

// What is asked for in the background starts paused; the journal shows the pause, the resume
// and which requests came in between.
TEST_F(AudioTest, RequestsInTheBackgroundStartPausedAndThePauseIsRecorded) {
    auto& audio = AudioEngine::getInstance();
    audio.playEffect("sfx/click.mp3");
    audio.pauseAll();
    EXPECT_TRUE(audio.isAllPaused());
    audio.playEffect("sfx/click.mp3", true);
    audio.playBackgroundMusic("sfx/bgs/Home.mp3");
    audio.resumeAll();
    audio.playEffect("sfx/click.mp3");
    using K = AudioEvent::Kind;
    const auto& e = audio.getEvents();
    EXPECT_EQ(kinds(e), (std::vector<K>{K::PlayEffect, K::PauseAll, K::PlayEffect, K::PlayMusic,
                                        K::ResumeAll, K::PlayEffect}));
    EXPECT_FALSE(e[0].paused);
    EXPECT_TRUE(e[2].paused);
    EXPECT_TRUE(e[3].paused);
    EXPECT_FALSE(e[5].paused);
}

TEST_F(AudioTest, VolumesClampAndMuteToZero) {
    auto& audio = AudioEngine::getInstance();
    audio.setBackgroundMusicVolume(2);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 1);
    audio.setEffectsVolume(-1);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 0);
    audio.playEffect("sfx/click.mp3");
    // The event keeps the clamped level, so -1 is recorded as 0.
    EXPECT_FLOAT_EQ(audio.getEvents().back().volume, 0);
}

TEST_F(AudioTest, MixerBackendDecodesMp3MusicAndEffects) {
    // The dummy driver plays into nothing, so this runs without a sound card.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    FileUtils::getInstance().addSearchPath(SAFARI_TEST_DATA);
    auto& audio = AudioEngine::getInstance();
    LogCapture capture;
    ASSERT_TRUE(audio.useMixerBackend());
    EXPECT_FALSE(audio.isSilent());
    EXPECT_TRUE(Mix_HasMusicDecoder("MP3"));
    audio.preloadEffect("beep.mp3");
    audio.playBackgroundMusic("beep.mp3");
    EXPECT_TRUE(Mix_PlayingMusic());
    const unsigned h = audio.playEffect("beep.mp3", true);
    EXPECT_GE(Mix_Playing(-1), 1);
    audio.stopEffect(h);
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_FALSE(capture.contains("cannot"));

    // In the background, new music starts paused and new effects wait; both sound on resume,
    // but what was stopped meanwhile does not. Music the game had paused itself stays paused.
    audio.pauseAll();
    audio.playBackgroundMusic("beep.mp3");
    audio.playEffect("beep.mp3", true);
    audio.stopEffect(audio.playEffect("beep.mp3", true));
    EXPECT_TRUE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Playing(-1), 0);
    audio.resumeAll();
    EXPECT_FALSE(Mix_PausedMusic());
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.pauseBackgroundMusic();
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_TRUE(Mix_PausedMusic());
    // and music the game resumes while in the background waits for the foreground
    audio.pauseAll();
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio.resumeAll();
    EXPECT_FALSE(Mix_PausedMusic());
    audio.stopAllEffects();
    audio.stopBackgroundMusic(true);
    audio.useSilentBackend();
}
