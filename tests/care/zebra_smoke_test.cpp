/*
 * Plays one care level built from config_treatment_data1 by dragging tool 1 over the foam and tool
 * 3 over the mud. It prints each layer's transparent percentage before and after its drag, with
 * the tool's tick state. The one assertion is that the foam exists, so the figures are for reading
 * and decide nothing.
 */
#include <gtest/gtest.h>

#include "care/level1/level1_data.h"
#include "care_fixture.h"
#include "engine/log.h"

namespace care_test {
namespace {

class ZebraSmoke : public CareTest {};

TEST_F(ZebraSmoke, Foam) {
    auto& level = enter(config_treatment_data1());
    auto foam = scratch(level1_tag::scratchFoam);
    ASSERT_NE(foam, nullptr);
    engine::Rect a = areaOf(*foam);
    std::printf("foam area %g %g %g %g p=%g\n", double(a.origin.x), double(a.origin.y), double(a.size.width), double(a.size.height),
           double(foam->getPercentageTransparent()));
    auto mud = scratch(level1_tag::scratchMud);
    std::printf("mud p=%g\n", double(mud->getPercentageTransparent()));
    dragTool(1, zigZag(a, 40));
    std::printf("foam p=%g ticked %d\n", double(foam->getPercentageTransparent()), ticked(1));
    std::printf("tool1 offset %g %g\n", double(workingOffset.x), double(workingOffset.y));
    dragTool(3, zigZag(areaOf(*mud), 40));
    std::printf("mud p=%g ticked %d\n", double(mud->getPercentageTransparent()), ticked(3));
    (void)level;
}

}  // namespace
}  // namespace care_test
