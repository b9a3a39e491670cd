#pragma once
// The two audio backends: silence, and SDL2_mixer.

#include <memory>

#include "engine/audio_engine.h"

namespace engine::media {

std::unique_ptr<AudioBackend> makeSilentAudioBackend();
// Null (logged) when the mixer cannot open an audio device.
std::unique_ptr<AudioBackend> makeMixerAudioBackend();

}  // namespace engine::media
