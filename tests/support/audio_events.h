#pragma once

// What the silent audio engine recorded, filtered for a test's checks:
//
//   EXPECT_EQ(test_support::playedEffects(), std::vector<std::string>{"sfx/common/click.mp3"});
//   const auto music = test_support::audioEvents(engine::AudioEvent::Kind::PlayMusic);
//   EXPECT_EQ(test_support::audioEvents(Kind::PlayEffect, "sfx/stories/1.mp3").size(), 1u);

#include <string>
#include <vector>

#include "engine/audio_engine.h"

namespace test_support {

// The recorded events of the kind, in order; only those of `path` when one is given.
inline std::vector<engine::AudioEvent> audioEvents(engine::AudioEvent::Kind kind,
                                                   const std::string& path = {}) {
    std::vector<engine::AudioEvent> found;
    for (const auto& e : engine::AudioEngine::getInstance().getEvents()) {
        if (e.kind == kind && (path.empty() || e.path == path)) {
            found.push_back(e);
        }
    }
    return found;
}

// The paths of the sound effects played, in order.
inline std::vector<std::string> playedEffects() {
    std::vector<std::string> paths;
    for (const auto& e : audioEvents(engine::AudioEvent::Kind::PlayEffect)) {
        paths.push_back(e.path);
    }
    return paths;
}

}  // namespace test_support
