#pragma once

// The screens' node tags, drawing orders and touch priorities (home, map, loading, the
// more-games and rate-us pages), in one place so that no number has two meanings in the game
// (the toolkit's and the popups' are in toolkit/toolkit_tags.h). A touch priority that is not
// its part's drawing order is named beside it.

#include "toolkit/toolkit_tags.h"

namespace screen_tag {
// The map: station N is 800 + N in the park layer (the journey tool finds the stations by it),
// the brother is a child of the car.
inline constexpr int mapStationBase = 800;
inline constexpr int mapBrother = 4001;
// The road, the areas (the show area among them) and the trees, which no one looks up.
inline constexpr int mapScenery = 4002;

// The home scene: the group of figures, the title and the play button on its root layer, the
// five figures inside the group.
inline constexpr int homeGroup = 4011;
inline constexpr int homeTitle = 4012;
inline constexpr int homePlay = 4013;
inline constexpr int homeFigure1 = 4021;
inline constexpr int homeFigure2 = 4022;
inline constexpr int homeFigure3 = 4023;
inline constexpr int homeFigure4 = 4024;
inline constexpr int homeFigure5 = 4025;

// The loading scene: the background and the bar's frame on its root, the bar in the frame.
inline constexpr int loadingBackground = 4031;
inline constexpr int loadingBarFrame = 4032;
inline constexpr int loadingBar = 4033;

// The more-games button's frame, its child.
inline constexpr int moreGamesFrame = 4041;

// The pages are popups: their background is popup_tag::panel, their close button
// popup_tag::close; the rest is theirs, from 20 on, clear of the other popups' numbers.
inline constexpr int moreGamesList = 21;        // on the background: the list of apps,
inline constexpr int moreGamesComingSoon = 22;  // or the words when there is none
inline constexpr int moreGamesEntryIcon = 23;   // inside an entry of the list (the entry's
inline constexpr int moreGamesEntryName = 24;   // own tag is its app's place in the feed)
inline constexpr int moreGamesEntryFree = 25;
inline constexpr int rateUsRate = 26;  // the rate-us page's rate button
}  // namespace screen_tag

namespace screen_z {
// The map's root layer: its background picture, the park layer, the menu bar and above it the
// more-games button.
inline constexpr int mapBackground = -1;
inline constexpr int mapPark = 0;
inline constexpr int mapMenu = 10;
inline constexpr int mapMoreGames = 11;
// Inside the park layer, bottom to top (the car changes level on some legs of the road).
inline constexpr int mapRoad = 0;
inline constexpr int mapArea = 1;
inline constexpr int mapStation = 3;
inline constexpr int mapTree = 4;
inline constexpr int mapStation4 = 5;  // the fourth station's sign stands in front of its tree
inline constexpr int mapEmitter = 10;
inline constexpr int mapCar = 50;  // when the map is built
inline constexpr int mapCloud = 100;
// The brother under the car's own picture.
inline constexpr int mapBrother = -1;

// The home scene's root layer (the figures give their own order inside the group).
inline constexpr int homeGroup = 1;
inline constexpr int homeTitle = 2;
inline constexpr int homePlay = 3;
inline constexpr int homeMoreGames = 4;

// The loading scene's root layer.
inline constexpr int loadingBackground = 0;
inline constexpr int loadingBarFrame = 1;

// The more-games button: its frame over its picture.
inline constexpr int moreGamesFrame = 1;

// The pages: the background on the page's dark layer; on the background the list (or the
// words) and the close button on top; an entry's icon and name under the icon's frame.
inline constexpr int pageBackground = 0;
inline constexpr int pageContent = 1;
inline constexpr int moreGamesClose = 10;
inline constexpr int rateUsButton = 1;
inline constexpr int entryPart = 1;
// A side list's entries in its container (each with its caller's tag).
inline constexpr int sidebarEntry = 0;
inline constexpr int entryIconFrame = 2;

// The resume cover over everything the scene draws, below the native overlays.
inline constexpr int resumeCover = 2000000;
}  // namespace screen_z

namespace screen_touch {
// The map's root layer: the more-games button first, then the menu, then the park layer; in
// the park layer the clouds before the stations before the show area.
inline constexpr int mapMoreGames = 200;
inline constexpr int mapMenu = 100;
inline constexpr int mapPark = 10;
inline constexpr int mapCloud = 100;
inline constexpr int mapStation = 10;
inline constexpr int mapShowArea = 1;
// The home scene: the play button before the more-games button, which is drawn above it.
inline constexpr int homePlay = 1;
inline constexpr int homeMoreGames = 0;
}  // namespace screen_touch
