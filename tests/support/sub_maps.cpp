/*
 * Builds blank sub-maps and brings a headless game onto the first of two, stopping at the first
 * step that fails.
 */
#include "support/sub_maps.h"

#include <utility>

#include "maps/map_loading.h"
#include "maps/sub_map_entry.h"

namespace testsupport {

realm::SubMapSource EmptySubMap(std::string name, int w, int h) {
  realm::SubMapSource sub;
  sub.Name = std::move(name);
  sub.Width = w;
  sub.Height = h;
  // One default-made cell per tile: 60 x 60 gives 3600.
  sub.Cells.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
  return sub;
}

bool EnterFieldAndTown(HeadlessGame& h) {
  return realm::WriteMainMap(h.folder.path(), 1, {EmptySubMap("野外", 60, 60), EmptySubMap("小镇", 60, 60)}) &&
         realm::LoadMainMap(h.game, 1).ok && realm::EnterSubMap(h.game, 1);
}

}  // namespace testsupport
