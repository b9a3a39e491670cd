#pragma once

// The minigame tests run on the shared fixture of the scenes behind the loading scene.

#include "support/flow_fixture.h"

namespace minigame_test {
using namespace flow_test;  // NOLINT(google-build-using-namespace): test fixture names
}  // namespace minigame_test
