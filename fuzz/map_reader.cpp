// Sub-map files and count files from arbitrary bytes: the reader must never crash or read out
// of bounds, converting per field must read exactly what converting the whole file reads, and
// every cell must come back from the map grid exactly as read.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "maps/map_count_file.h"
#include "maps/map_file.h"
#include "core/map_grid.h"

namespace {

class CellList final : public realm::SubMapCellSink {
 public:
  void Header(const std::string&, int width, int height) override {
    if (width < 1 || width > realm::kGridSize || height < 1 || height > realm::kGridSize) std::abort();
  }
  void Cell(int x, int y, const realm::CellFields& layers) override { cells.push_back({x, y, layers}); }
  struct Entry {
    int x, y;
    realm::CellFields layers;
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> cells;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CellList whole, per_field;
  const realm::SubMapFileResult a = realm::ReadSubMapFile(bytes, whole, realm::GbkConversion::WholeFile);
  const realm::SubMapFileResult b = realm::ReadSubMapFile(bytes, per_field, realm::GbkConversion::PerField);
  if (a.script_lines > realm::kMaxScriptLines) std::abort();
  if (a.error != b.error || a.name != b.name || a.script != b.script) std::abort();
  if (whole.cells != per_field.cells) std::abort();

  if (!whole.cells.empty()) {
    realm::MapGrid grid;
    for (const auto& c : whole.cells) {
      for (int layer = 1; layer <= 4; ++layer) {
        grid.SetLayer(1, c.x, c.y, layer, c.layers[layer - 1]);
        if (grid.LayerText(1, c.x, c.y, layer) != c.layers[layer - 1]) std::abort();
      }
    }
  }
  (void)realm::ReadSubMapCount(bytes);
  return 0;
}
