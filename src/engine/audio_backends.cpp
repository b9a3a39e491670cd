/*
 * Carries out the engine's sound requests, either by ignoring them or by playing them through
 * SDL_mixer. The mixer backend loads a file on first use, keeps it cached by path, and maps the
 * caller's effect handles to mixer channels. Effects asked for under a pause wait in a list and
 * start when everything resumes. That list holds raw pointers to chunks the cache owns, so its
 * entries must go before a chunk is freed.
 */
#include "engine/audio_backends.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace engine::media {

namespace {

// Accepts each request and does nothing, so the caller needs no special case for a run without
// sound.
class SilentBackend final : public AudioBackend {
  public:
    void preloadMusic(const std::string&) override {}
    void playMusic(const std::string&, bool, bool) override {}
    void stopMusic(bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}
    void preloadEffect(const std::string&) override {}
    void unloadEffect(const std::string&) override {}
    void playEffect(unsigned, const std::string&, bool, float, bool) override {}
    void stopEffect(unsigned) override {}
    void stopAllEffects() override {}
    void setEffectsVolume(float) override {}
    void pauseAll() override {}
    void resumeAll() override {}
};

// Maps 0..1 to the mixer's integer scale, whose maximum is 128: 0.5 gives 64, while 1.5 is clamped
// first and gives 128.
int mixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

class MixerBackend final : public AudioBackend {
  public:
    // Playback is halted before the data is freed, and the device is closed last, since the mixer
    // must still be open while music and chunks are released.
    ~MixerBackend() override {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (auto& [path, music] : music_)
            Mix_FreeMusic(music);
        for (auto& [path, chunk] : chunks_)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
        Mix_Quit();
    }

    void preloadMusic(const std::string& path) override { loadMusic(path); }

    void playMusic(const std::string& path, bool loop, bool paused) override {
        Mix_Music* music = loadMusic(path);
        if (!music)
            return;
        // For music the count is the number of plays, so 1 plays once; for Mix_PlayChannel in
        // start() it is the number of extra repeats, so 0 plays once. In both, -1 loops without
        // end.
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            log("audio: cannot play music \"%s\" (%s)", path.c_str(), Mix_GetError());
        } else if (paused) {
            Mix_PauseMusic();
        }
        currentMusic_ = path;
    }

    void stopMusic(bool release) override {
        Mix_HaltMusic();
        // Only the current track leaves the cache; other preloaded tracks stay. Playing the
        // released path later loads it again.
        if (release && !currentMusic_.empty()) {
            auto it = music_.find(currentMusic_);
            if (it != music_.end()) {
                Mix_FreeMusic(it->second);
                music_.erase(it);
            }
        }
        currentMusic_.clear();
    }

    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixVolume(volume)); }

    void preloadEffect(const std::string& path) override { loadChunk(path); }

    void unloadEffect(const std::string& path) override {
        auto it = chunks_.find(path);
        if (it == chunks_.end())
            return;
        // Mix_AllocateChannels(-1) just reports the number of channels. Several of them may play
        // the same chunk, so the loop looks at them all.
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) {
            if (Mix_GetChunk(ch) == it->second)
                Mix_HaltChannel(ch);
        }
        Mix_Chunk* gone = it->second;
        // An entry left behind would make resumeAll() start a freed chunk.
        std::erase_if(waiting_, [gone](const Waiting& w) { return w.chunk == gone; });
        Mix_FreeChunk(it->second);
        chunks_.erase(it);
    }

    void playEffect(unsigned handle, const std::string& path, bool loop, float volume,
                    bool paused) override {
        Mix_Chunk* chunk = loadChunk(path);
        if (!chunk)
            return;
        if (paused) {
            // Started on resume: a channel paused at once might still sound a buffer's worth.
            waiting_.push_back(Waiting{handle, chunk, loop, volume, path});
            return;
        }
        start(handle, chunk, loop, volume, path);
    }

    void stopEffect(unsigned handle) override {
        // The handle may be waiting rather than playing; removing it here keeps resumeAll() from
        // starting it.
        std::erase_if(waiting_, [handle](const Waiting& w) { return w.handle == handle; });
        auto it = playing_.find(handle);
        if (it == playing_.end())
            return;
        // The sound may have ended and its channel gone to a different one, so the channel is
        // halted only if it still holds this handle's chunk.
        if (Mix_GetChunk(it->second.channel) == it->second.chunk)
            Mix_HaltChannel(it->second.channel);
        playing_.erase(it);
    }

    void stopAllEffects() override {
        Mix_HaltChannel(-1);
        playing_.clear();
        waiting_.clear();
    }

    void setEffectsVolume(float volume) override { Mix_Volume(-1, mixVolume(volume)); }
    void pauseAll() override {
        Mix_Pause(-1);
        Mix_PauseMusic();
    }
    void resumeAll() override {
        Mix_Resume(-1);
        Mix_ResumeMusic();
        // The exchange empties the list before the first start, so a second resume does not play
        // the same effects again.
        for (const Waiting& w : std::exchange(waiting_, {}))
            start(w.handle, w.chunk, w.loop, w.volume, w.path);
    }

  private:
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    // An effect asked for while everything was paused.
    struct Waiting {
        unsigned handle;
        Mix_Chunk* chunk;
        bool loop;
        float volume;
        std::string path;
    };

    void start(unsigned handle, Mix_Chunk* chunk, bool loop, float volume,
               const std::string& path) {
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            // Every channel busy: make room.
            Mix_AllocateChannels(Mix_AllocateChannels(-1) + 16);
            // With 32 channels busy, for example, the pool has just grown to 48, so this second
            // try finds room.
            channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        if (channel < 0) {
            log("audio: cannot play effect \"%s\" (%s)", path.c_str(), Mix_GetError());
            return;
        }
        // Volume belongs to the channel and lingers from its previous sound, so it is set at each
        // start. The channel number is known only after the play call.
        Mix_Volume(channel, mixVolume(volume));
        playing_[handle] = Playing{channel, chunk};
        // Forget handles whose sound has ended, so the map stays small.
        for (auto it = playing_.begin(); it != playing_.end();) {
            // A paused channel still counts as playing here, so the handles of paused effects are
            // kept.
            const bool alive = Mix_Playing(it->second.channel) &&
                               Mix_GetChunk(it->second.channel) == it->second.chunk;
            it = alive ? std::next(it) : playing_.erase(it);
        }
    }

    // A failed load is not cached, so the next request for the path tries the file and logs again.
    Mix_Music* loadMusic(const std::string& path) {
        if (auto it = music_.find(path); it != music_.end())
            return it->second;
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (!music) {
            log("audio: cannot load music \"%s\" (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
        music_[path] = music;
        return music;
    }

    Mix_Chunk* loadChunk(const std::string& path) {
        if (auto it = chunks_.find(path); it != chunks_.end())
            return it->second;
        Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
        if (!chunk) {
            log("audio: cannot load effect \"%s\" (%s)", path.c_str(), Mix_GetError());
            return nullptr;
        }
        chunks_[path] = chunk;
        return chunk;
    }

    std::unordered_map<std::string, Mix_Music*> music_;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<unsigned, Playing> playing_;
    std::vector<Waiting> waiting_;
    std::string currentMusic_;
};

}  // namespace

std::unique_ptr<AudioBackend> makeSilentAudioBackend() {
    return std::make_unique<SilentBackend>();
}

std::unique_ptr<AudioBackend> makeMixerAudioBackend() {
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("audio: no audio device (%s); sound is off", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    // 2048 sample frames at 44100 Hz make a buffer of about 46 ms: a larger one delays effects
    // more, a smaller one risks gaps.
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log("audio: cannot open the audio device (%s); sound is off", Mix_GetError());
        // Undoes Mix_Init here, because no backend object exists whose destructor would do it.
        Mix_Quit();
        return nullptr;
    }
    Mix_AllocateChannels(32);
    return std::make_unique<MixerBackend>();
}

}  // namespace engine::media
