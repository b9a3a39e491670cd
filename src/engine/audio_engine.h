#pragma once
// Background music and sound effects. Sound goes out through SDL2_mixer, or nowhere (the silent
// backend of headless runs and tests); either way every request is kept in a journal that tests
// read: what was played, when, looped or not, at which volume, paused or not.
//
// A looped effect belongs to the scene that was running when it started: it stops when that
// scene leaves. While the game is in the background (pauseAll), music and effects that are
// asked for start paused and sound with the rest on resumeAll.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct AudioEvent {
    enum class Kind {
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PreloadMusic,
        PlayEffect,
        StopEffect,
        PreloadEffect,
        UnloadEffect,
        StopAllEffects,
        MusicVolume,
        EffectsVolume,
        PauseAll,   // the game went to the background
        ResumeAll,  // and came back
    };
    Kind kind;
    double time = 0;   // seconds, from the engine's time source
    std::string path;  // as requested
    bool loop = false;
    float volume = 1;     // music or effects volume in force
    unsigned handle = 0;  // effect handle (play / stop)
    bool found = true;    // the file exists
    bool paused = false;  // asked for in the background: it starts paused
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void preloadMusic(const std::string& fullPath) = 0;
    virtual void playMusic(const std::string& fullPath, bool loop, bool paused) = 0;
    virtual void stopMusic(bool release) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;
    virtual void preloadEffect(const std::string& fullPath) = 0;
    virtual void unloadEffect(const std::string& fullPath) = 0;
    virtual void playEffect(unsigned handle, const std::string& fullPath, bool loop, float volume,
                            bool paused) = 0;
    virtual void stopEffect(unsigned handle) = 0;
    virtual void stopAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
};

class AudioEngine {
  public:
    static AudioEngine& getInstance();

    // Sound through SDL2_mixer; false (logged, silent backend kept) when no device opens.
    bool useMixerBackend();
    // No sound at all; requests are only recorded. This is the default.
    void useSilentBackend();
    bool isSilent() const { return silent_; }
    // Where event times come from (seconds); by default the director's game time.
    void setTimeSource(std::function<double()> now) { now_ = std::move(now); }

    // Music.
    void preloadBackgroundMusic(const std::string& path);
    void playBackgroundMusic(const std::string& path, bool loop = true);
    void stopBackgroundMusic(bool releaseData = false);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_ && !musicPaused_; }
    const std::string& getBackgroundMusicPath() const { return musicPath_; }
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }

    // Effects. playEffect returns a handle (never 0) for stopEffect.
    unsigned playEffect(const std::string& path, bool loop = false);
    void stopEffect(unsigned handle);
    void stopAllEffects();
    void preloadEffect(const std::string& path);
    void unloadEffect(const std::string& path);
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    // Handles of looped effects not stopped yet.
    std::vector<unsigned> getLoopingEffects() const;
    // Stops the looped effects started while `scene` was running (the scene leaves).
    void stopLoopingEffectsOf(const Scene* scene);

    // Application going to the background and back.
    void pauseAll();
    void resumeAll();
    bool isAllPaused() const { return allPaused_; }

    // The journal.
    const std::vector<AudioEvent>& getEvents() const { return events_; }
    void clearEvents() { events_.clear(); }
    // Back to the start state: silent, full volumes, nothing playing, empty journal.
    void reset();

  private:
    AudioEngine();
    void record(AudioEvent::Kind kind, const std::string& path, bool loop, float volume,
                unsigned handle, bool found, bool paused = false);
    std::string resolve(const std::string& path, const char* what, bool* found) const;

    std::unique_ptr<AudioBackend> backend_;
    bool silent_ = true;
    std::function<double()> now_;
    std::vector<AudioEvent> events_;
    struct Loop {
        unsigned handle;
        const Scene* scene;  // running when it started; only compared, never followed
    };
    std::vector<Loop> looping_;
    std::string musicPath_;
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
    bool allPaused_ = false;
    float musicVolume_ = 1;
    float effectsVolume_ = 1;
    unsigned nextHandle_ = 1;
};

}  // namespace engine
