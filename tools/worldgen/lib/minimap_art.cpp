// Minimaps drawn from the cells of a sub-map.
#include "minimap_art.h"

#include <cstdlib>

#include "tile_art.h"

namespace worldgen {

// Paints each cell as one square. The colour is settled in steps where a later one wins: floor,
// darkening, NPC, then teleport.
Canvas DrawMinimap(const SubMapData& sub) {
  Canvas c(sub.width * kMinimapCell, sub.height * kMinimapCell);
  c.Fill(Rgb(8, 8, 8));
  for (int x = 1; x <= sub.width; ++x)
    for (int y = 1; y <= sub.height; ++y) {
      const CellText& cell = sub.At(x, y);
      // Without a floor the cell keeps the background, even if it has an object or marker.
      if (cell[0].empty()) continue;
      const FloorKind* kind = FloorKindOfTile(std::atoi(cell[0].c_str()));
      Rgba colour = kind ? kind->minimap : Rgb(128, 128, 128);
      const std::string& marker = cell[2];
      if (!cell[1].empty()) {
        // The first digit and the number after it are looked up separately: "217" asks for 2 and
        // 17. An object that is not found is darkened like a solid one.
        const ObjectKind* obj = FindObject(cell[1][0] - '0', std::atoi(cell[1].c_str() + 1));
        if (!obj || obj->solid) colour = Shade(colour, 0.45);
      } else if (marker == "0" || marker == "0-") {
        colour = Shade(colour, 0.6);
      }
      if (!marker.empty() && marker[0] == 'N') colour = Rgb(250, 220, 60);
      if (!cell[3].empty()) colour = Rgb(240, 240, 255);
      c.FillRect((x - 1) * kMinimapCell, (y - 1) * kMinimapCell, kMinimapCell, kMinimapCell, colour);
    }
  return c;
}

}  // namespace worldgen
