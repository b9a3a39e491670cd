#pragma once

// Where the home scene's pieces sit and how they come in, by device class.

#include <array>
#include <string>

#include "engine/math.h"
#include "screens/screen_tags.h"

namespace home_layout {

enum class Edge { Left, Right };

// One character figure: its place in the group (lower-left corner, as a layout record gives
// it) and its fly-in.
struct Figure {
    int tag;
    const char* image;
    // Horizontal place: centre of the group's width plus this offset, minus half the figure.
    float centreOffsetX;
    // Vertical place: this fraction of the group's height.
    float heightFraction;
    int z;
    Edge startEdge;
    float startDy;
    float duration;
};

// Drawn in this order; the last two on the same level.
inline constexpr std::array<Figure, 5> kFigures{{
    {screen_tag::homeFigure1, "home/1.png", -200, 0.42f, 1, Edge::Left, 300, 3.0f},
    {screen_tag::homeFigure2, "home/2.png", 200, 0.42f, 2, Edge::Right, 300, 2.5f},
    {screen_tag::homeFigure3, "home/3.png", 0, 0.48f, 3, Edge::Left, -300, 1.5f},
    {screen_tag::homeFigure4, "home/4.png", -210, 0.18f, 4, Edge::Left, -300, 2.5f},
    {screen_tag::homeFigure5, "home/5.png", 210, 0.18f, 4, Edge::Right, -300, 2.5f},
}};

inline constexpr float kFigureElasticPeriod = 1.5f;
inline constexpr float kTitleDropDuration = 3.0f;
inline constexpr float kTitleElasticPeriod = 0.3f;
inline constexpr float kPlayRiseDuration = 2.0f;
inline constexpr float kPlayElasticPeriod = 0.3f;
inline constexpr float kPulseStep = 0.7f;

struct Squash {
    float duration;
    float scaleX;
    float scaleY;
};

// The play button's pulse (repeated forever) and its squash when pressed, relative to the
// button's resting scale.
inline constexpr std::array<Squash, 3> kPulse{{
    {kPulseStep, 1.2f, 0.8f},
    {kPulseStep, 0.9f, 1.1f},
    {kPulseStep, 1.0f, 1.0f},
}};
inline constexpr std::array<Squash, 3> kPressSquash{{
    {0.25f, 1.2f, 0.8f},
    {0.15f, 0.9f, 1.1f},
    {0.15f, 1.0f, 1.0f},
}};

// Values chosen by device class when the scene is built.
std::string backgroundImage();
float titleScale();
float playScale();
float groupScale();
// Where the title comes to rest: its lower-left corner's height.
float titleRestY();
// The play button's lower-left corner's height.
float playY();

}  // namespace home_layout
