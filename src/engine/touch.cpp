/*
 * Gives each touch phase a constant lower-case word, and "unknown" for a value cast from outside
 * the enumerators.
 */
#include "engine/touch.h"

namespace engine {

const char* touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    return "unknown";
}

}  // namespace engine
