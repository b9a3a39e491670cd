#include "native/shell_display.h"

#include "core/canvas.h"
#include "engine/director.h"

namespace native {

engine::Size prepareDisplay(G::Target target, const engine::Size& frame) {
    G::DisplayEnvironment env;
    env.target = target;
    env.frameSize = frame;
    env.visibleSize = frame;
    // The class depends on the frame and the target only; the visible area, on the design size
    // the class selects.
    G::loadDeviceGlobals(env);
    const engine::Size design = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);

    // Android lays the iPhone-5 values out on every screen: the whole design is shown, with bars
    // where the frame's shape differs, so that nothing the values place lies beyond an edge.
    const engine::ResolutionPolicy policy = target == G::Target::Android
                                                ? engine::ResolutionPolicy::ShowAll
                                                : engine::ResolutionPolicy::FixedWidth;
    auto& director = engine::Director::getInstance();
    director.setFrameSize(frame);
    director.setDesignResolutionSize(design.width, design.height, policy);
    G::loadDeviceGlobals(G::displayEnvironmentFromDirector(target));
    return design;
}

}  // namespace native
