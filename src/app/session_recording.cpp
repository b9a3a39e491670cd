/*
 * Translates each input the window shell reports into one recorder call, stamped with the caller's
 * time. Touches get their verb from verbFor and keep their point, while key and life-cycle inputs
 * are recorded as a verb alone.
 */
#include "app/session_recording.h"

namespace app {
namespace {

ReplayVerb verbFor(engine::TouchPhase phase) {
    switch (phase) {
        case engine::TouchPhase::Began:
            return ReplayVerb::Down;
        case engine::TouchPhase::Moved:
            return ReplayVerb::Move;
        case engine::TouchPhase::Ended:
            return ReplayVerb::Up;
        case engine::TouchPhase::Cancelled:
            // Leaves the switch for the shared return below, so a value outside the listed phases
            // is recorded as a cancel too.
            break;
    }
    return ReplayVerb::Cancel;
}

}  // namespace

void recordShellInput(ReplayRecorder& recorder, double seconds, const native::ShellInput& input) {
    using Kind = native::ShellInput::Kind;
    switch (input.kind) {
        case Kind::Touch:
            recorder.point(seconds, verbFor(input.phase), input.point.x, input.point.y);
            break;
        case Kind::Back:
            recorder.key(seconds, ReplayVerb::Back);
            break;
        case Kind::Background:
            recorder.key(seconds, ReplayVerb::Background);
            break;
        case Kind::Foreground:
            recorder.key(seconds, ReplayVerb::Foreground);
            break;
    }
}

}  // namespace app
