/*
 * Builds the field description for a station afresh at each call, because the position of one tree
 * depends on the device class. The trees, their tags and spotCount belong together: the first
 * spotCount entries of kSpots must name tags listed here, or the chosen spot finds no tree.
 */
#include "minigames/whackmole/whackmole_data.h"

#include "core/value_pickers.h"
#include "engine/log.h"

namespace whackmole {

StationValues stationValues(int station) {
    const engine::Vec2 bottomTree = G::iOSValue2(engine::Vec2{-1, -40}, engine::Vec2{-1, 0});
    // Six spots share five of these six trees: tree3 serves both the third and the sixth, and
    // tree6 is scenery.
    if (station == 8) {
        return {8,
                2,
                "Sketch/8.png",
                "sfx/stories/8.mp3",
                {
                    {tree1, "minigames/whackmole/05.png", {-1, 598}, 5},
                    {tree2, "minigames/whackmole/02.png", {-4, 262}, 9},
                    {tree3, "minigames/whackmole/03.png", {436, 210}, 11},
                    {tree4, "minigames/whackmole/04.png", bottomTree, 12},
                    {tree5, "minigames/whackmole/06.png", {196, 469}, 7},
                    {tree6, "minigames/whackmole/07.png", {513, 617}, 1},
                },
                6};
    }
    // Station 4 itself also arrives here, so the message is limited to other numbers.
    if (station != 4) {
        engine::log("whack-a-mole: station %d has no field, playing station 4", station);
    }
    return {4,
            1,
            "Sketch/4.png",
            "sfx/stories/4.mp3",
            {
                {tree1, "minigames/whackmole/01.png", {150, 550}, 5},
                {tree2, "minigames/whackmole/02.png", {-4, 262}, 7},
                {tree3, "minigames/whackmole/03.png", {436, 160}, 9},
                {tree4, "minigames/whackmole/04.png", bottomTree, 11},
            },
            4};
}

}  // namespace whackmole
