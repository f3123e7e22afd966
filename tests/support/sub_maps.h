#pragma once
// Small hand-made sub-maps for tests that move the hero between maps.
#include <string>

#include "map_writer.h"
#include "support/headless_game.h"

namespace testsupport {

// A sub-map of w x h empty cells named `name`: no floor, nothing on it.
realm::SubMapSource EmptySubMap(std::string name, int w, int h);

// Main map 1 of two empty 60 x 60 sub-maps, "野外" and "小镇", written into the game's folder
// and loaded, the hero entered on 野外; false when a step fails.
bool EnterFieldAndTown(HeadlessGame& h);

}  // namespace testsupport
