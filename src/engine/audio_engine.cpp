/*
 * Takes the game's sound calls, turns resource paths into files, journals the requests, updates
 * its own state and then hands the work to the current backend. Journal and state are kept here,
 * so they work with the silent backend too. The game's own music pause and the pause of everything
 * are tracked separately, and looping effects remember the scene they began in so that they can be
 * stopped with it.
 */
#include "engine/audio_engine.h"

#include <algorithm>

#include "engine/audio_backends.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/resource_files.h"

namespace engine {

namespace {
// The journal is for tests and replays; a run that plays for hours stops recording here.
constexpr size_t kMaxEvents = 200000;
}  // namespace

AudioEngine& AudioEngine::getInstance() {
    // Never destroyed: a scene taken down while the program exits still stops its loops here.
    static AudioEngine* engine = new AudioEngine();
    return *engine;
}

// Starting with silence means backend_ is never null, so the other methods call it without a
// check.
AudioEngine::AudioEngine() : backend_(media::makeSilentAudioBackend()) {}

bool AudioEngine::useMixerBackend() {
    // The mixer is swapped in only on success; a failure leaves the present backend at work.
    auto mixer = media::makeMixerAudioBackend();
    if (!mixer)
        return false;
    backend_ = std::move(mixer);
    silent_ = false;
    // Volumes set before the switch are known only to the engine, so the new backend has to be
    // told.
    backend_->setMusicVolume(musicVolume_);
    backend_->setEffectsVolume(effectsVolume_);
    return true;
}

void AudioEngine::useSilentBackend() {
    backend_ = media::makeSilentAudioBackend();
    silent_ = true;
}

// The backend is replaced first: destroying a mixer backend halts its sound, so nothing plays on
// behind the cleared state. Handles count from 1 again.
void AudioEngine::reset() {
    useSilentBackend();
    now_ = nullptr;
    events_.clear();
    looping_.clear();
    musicPath_.clear();
    musicPlaying_ = musicPaused_ = allPaused_ = false;
    musicVolume_ = effectsVolume_ = 1;
    nextHandle_ = 1;
}

// Once the journal is full, further events are dropped and the earlier ones stay. A clock set in
// now_ takes precedence over the director's total time.
void AudioEngine::record(AudioEvent::Kind kind, const std::string& path, bool loop, float volume,
                         unsigned handle, bool found, bool paused) {
    if (events_.size() >= kMaxEvents)
        return;
    const double time = now_ ? now_() : Director::getInstance().getTotalTime();
    events_.push_back(AudioEvent{kind, time, path, loop, volume, handle, found, paused});
}

// When the resource is missing, found becomes false and the result is empty; callers still journal
// the request but skip the backend.
std::string AudioEngine::resolve(const std::string& path, const char* what, bool* found) const {
    std::string full = media::resolveResource(path);
    *found = !full.empty();
    if (!*found)
        log("audio: cannot find %s \"%s\"", what, path.c_str());
    return full;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    bool found = false;
    const std::string full = resolve(path, "music", &found);
    record(AudioEvent::Kind::PreloadMusic, path, false, musicVolume_, 0, found);
    if (found)
        backend_->preloadMusic(full);
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    bool found = false;
    const std::string full = resolve(path, "music", &found);
    record(AudioEvent::Kind::PlayMusic, path, loop, musicVolume_, 0, found, allPaused_);
    musicPath_ = path;
    // Tells only that the file was found, since the backend reports no failure to load or start
    // it.
    musicPlaying_ = found;
    // A new track drops the game's pause of the previous one. If everything is paused, the backend
    // gets the track as paused and resumeAll() lets it sound.
    musicPaused_ = false;
    if (found)
        backend_->playMusic(full, loop, allPaused_);
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    record(AudioEvent::Kind::StopMusic, musicPath_, false, musicVolume_, 0, true);
    musicPlaying_ = musicPaused_ = false;
    backend_->stopMusic(releaseData);
}

void AudioEngine::pauseBackgroundMusic() {
    record(AudioEvent::Kind::PauseMusic, musicPath_, false, musicVolume_, 0, true);
    musicPaused_ = true;
    backend_->pauseMusic();
}

void AudioEngine::resumeBackgroundMusic() {
    record(AudioEvent::Kind::ResumeMusic, musicPath_, false, musicVolume_, 0, true);
    // Clearing the flag is enough while everything is paused, because resumeAll() looks at it.
    musicPaused_ = false;
    if (!allPaused_)  // in the background it sounds again with everything else
        backend_->resumeMusic();
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    // Clamped before it is stored, so journal and backend get the same value: 1.5 becomes 1.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(AudioEvent::Kind::MusicVolume, {}, false, musicVolume_, 0, true);
    backend_->setMusicVolume(musicVolume_);
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    bool found = false;
    const std::string full = resolve(path, "effect", &found);
    const unsigned handle = nextHandle_++;
    // Unsigned overflow wraps to 0, the value the journal uses for events without a handle, so
    // counting goes on from 1.
    if (nextHandle_ == 0)
        nextHandle_ = 1;
    record(AudioEvent::Kind::PlayEffect, path, loop, effectsVolume_, handle, found, allPaused_);
    // Only loops are listed, as a one-shot ends by itself. The scene pointer serves for comparison
    // in stopLoopingEffectsOf() and does not keep the scene alive.
    if (loop)
        looping_.push_back(Loop{handle, Director::getInstance().getRunningScene().get()});
    if (found)
        backend_->playEffect(handle, full, loop, effectsVolume_, allPaused_);
    return handle;
}

void AudioEngine::stopEffect(unsigned handle) {
    record(AudioEvent::Kind::StopEffect, {}, false, effectsVolume_, handle, true);
    looping_.erase(std::remove_if(looping_.begin(), looping_.end(),
                                  [handle](const Loop& l) { return l.handle == handle; }),
                   looping_.end());
    backend_->stopEffect(handle);
}

void AudioEngine::stopAllEffects() {
    record(AudioEvent::Kind::StopAllEffects, {}, false, effectsVolume_, 0, true);
    looping_.clear();
    backend_->stopAllEffects();
}

void AudioEngine::preloadEffect(const std::string& path) {
    bool found = false;
    const std::string full = resolve(path, "effect", &found);
    record(AudioEvent::Kind::PreloadEffect, path, false, effectsVolume_, 0, found);
    if (found)
        backend_->preloadEffect(full);
}

void AudioEngine::unloadEffect(const std::string& path) {
    // Skips resolve(), so a missing file is journaled as not found without its log line.
    const std::string full = media::resolveResource(path);
    record(AudioEvent::Kind::UnloadEffect, path, false, effectsVolume_, 0, !full.empty());
    if (!full.empty())
        backend_->unloadEffect(full);
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    record(AudioEvent::Kind::EffectsVolume, {}, false, effectsVolume_, 0, true);
    backend_->setEffectsVolume(effectsVolume_);
}

std::vector<unsigned> AudioEngine::getLoopingEffects() const {
    std::vector<unsigned> handles;
    handles.reserve(looping_.size());
    for (const Loop& l : looping_)
        handles.push_back(l.handle);
    return handles;
}

void AudioEngine::stopLoopingEffectsOf(const Scene* scene) {
    // Loops begun with no running scene carry a null scene; returning here keeps a null argument
    // from matching them.
    if (scene == nullptr)
        return;
    // Handles are gathered first because stopEffect() erases from looping_, which would invalidate
    // a loop running over it.
    std::vector<unsigned> handles;
    for (const Loop& l : looping_) {
        if (l.scene == scene)
            handles.push_back(l.handle);
    }
    for (unsigned handle : handles)
        stopEffect(handle);
}

void AudioEngine::pauseAll() {
    record(AudioEvent::Kind::PauseAll, {}, false, effectsVolume_, 0, true);
    // From here on, new music and effects are handed over as paused.
    allPaused_ = true;
    backend_->pauseAll();
}

void AudioEngine::resumeAll() {
    record(AudioEvent::Kind::ResumeAll, {}, false, effectsVolume_, 0, true);
    allPaused_ = false;
    // This resumes the music as well, so the game's own pause must be applied after it, not
    // before.
    backend_->resumeAll();
    // Music the game itself had paused (a minigame's pause) stays paused.
    if (musicPaused_)
        backend_->pauseMusic();
}

}  // namespace engine
