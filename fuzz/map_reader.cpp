// Sub-map files and count files from arbitrary bytes: the reader must never crash or read out
// of bounds, and every cell it hands out must come back from the map grid exactly as read, whichever way
// the GBK text is converted.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "maps/map_count_file.h"
#include "maps/map_file.h"
#include "maps/map_grid.h"

namespace {

class GridSink final : public realm::SubMapCellSink {
 public:
  explicit GridSink(realm::MapGrid& grid) : grid_(grid) {}
  void Header(const std::string& name, int width, int height) override {
    if (width < 1 || width > realm::kGridSize || height < 1 || height > realm::kGridSize) std::abort();
    grid_.SubMapName[1] = name;
  }
  void Cell(int x, int y, const realm::CellFields& layers) override {
    for (int layer = 1; layer <= 4; ++layer) {
      grid_.SetLayer(1, x, y, layer, layers[layer - 1]);
      if (grid_.LayerText(1, x, y, layer) != layers[layer - 1]) std::abort();
    }
  }

 private:
  realm::MapGrid& grid_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  realm::MapGrid grid;
  GridSink sink(grid);
  const realm::SubMapFileResult r =
      realm::ReadSubMapFile(bytes, sink, realm::GbkConversion::WholeFile);
  if (r.script_lines > realm::kMaxScriptLines) std::abort();
  // Converting field by field must read exactly the same.
  realm::MapGrid grid2;
  GridSink sink2(grid2);
  const realm::SubMapFileResult r2 =
      realm::ReadSubMapFile(bytes, sink2, realm::GbkConversion::PerField);
  if (r2.error != r.error || r2.name != r.name || r2.script != r.script) std::abort();
  for (int x = 1; x <= r.width; ++x)
    for (int y = 1; y <= r.height; ++y)
      for (int layer = 1; layer <= 4; ++layer)
        if (grid.LayerText(1, x, y, layer) != grid2.LayerText(1, x, y, layer)) std::abort();
  (void)realm::ReadSubMapCount(bytes);
  return 0;
}
