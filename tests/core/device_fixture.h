#pragma once

// Starts every test from fresh device globals and puts them back afterwards:
//
//   TEST_F(DeviceTest, ...) {
//       load(G::Target::DesktopPlayer, {640, 1136});
//       EXPECT_TRUE(G::isIPHONE5);
//   }

#include <gtest/gtest.h>

#include "core/canvas.h"
#include "core/device.h"

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override { G::resetGlobals(); }
    void TearDown() override { G::resetGlobals(); }

    // The player's resolution policy: the design width spans the frame's width.
    static void load(G::Target target, engine::Size frame) {
        G::DisplayEnvironment env{target, frame, {}, {}};
        G::loadDeviceGlobals(env);
        engine::Size design = G::designSizeFor(G::deviceClass(), G::isOrientationLandscape);
        env.visibleSize = {design.width, design.width * frame.height / frame.width};
        G::loadDeviceGlobals(env);
    }
};
