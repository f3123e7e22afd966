#include "maps/map_file.h"

#include <unordered_map>

#include "core/map_grid.h"
#include "platform/fields.h"
#include "platform/text.h"

namespace realm {

namespace {

bool HasHighBytes(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

// Converting one short field costs about as much as a few hundred bytes of a whole file, so a
// file with few non-ASCII bytes (under 2 %) is cheaper to convert field by field.
bool ConvertPerField(std::string_view gbk, GbkConversion conversion) {
  if (conversion != GbkConversion::Auto) return conversion == GbkConversion::PerField;
  size_t high = 0;
  for (char c : gbk) high += static_cast<unsigned char>(c) >= 0x80 ? 1 : 0;
  return high * 50 < gbk.size();
}

// Fields in UTF-8 from a reader over UTF-8 or, per field, over GBK.
class Fields {
 public:
  Fields(std::string_view gbk, bool per_field)
      : utf8_(per_field ? std::string() : platform::GbkToUtf8(gbk)),
        reader_(per_field ? gbk : std::string_view(utf8_)),
        per_field_(per_field) {}

  bool Next(std::string& out) {
    if (!reader_.Next(out)) return false;
    if (per_field_ && HasHighBytes(out)) out = Converted(out);
    return true;
  }

  // Map texts repeat (the same marker on many cells): each distinct one is converted once.
  const std::string& Converted(const std::string& gbk) {
    auto it = converted_.find(gbk);
    if (it == converted_.end()) it = converted_.emplace(gbk, platform::GbkToUtf8(gbk)).first;
    return it->second;
  }

  // Whole-number fields are read the way a whole-number variable takes them: rounded.
  bool NextWhole(long long& out) {
    if (!Next(scratch_)) return false;
    out = platform::Nearest(platform::Val(scratch_));
    return true;
  }

 private:
  std::string utf8_;
  platform::FieldReader reader_;
  bool per_field_;
  std::string scratch_;
  std::unordered_map<std::string, std::string> converted_;
};

}  // namespace

SubMapFileResult ReadSubMapFile(std::string_view gbk_bytes, SubMapCellSink& sink, GbkConversion conversion) {
  SubMapFileResult result;
  Fields reader(gbk_bytes, ConvertPerField(gbk_bytes, conversion));
  std::string field;

  long long w = 0, h = 0;
  if (!reader.Next(result.name) || !reader.NextWhole(w) || !reader.NextWhole(h)) {
    result.error = MapFileError::Truncated;
    return result;
  }
  if (w < 1 || w > kGridSize || h < 1 || h > kGridSize) {
    result.error = MapFileError::BadSize;
    return result;
  }
  result.width = static_cast<int>(w);
  result.height = static_cast<int>(h);
  sink.Header(result.name, result.width, result.height);

  CellFields cell;
  for (int x = 1; x <= result.width; ++x) {
    for (int y = 1; y <= result.height; ++y) {
      for (auto& layer : cell) {
        if (!reader.Next(layer)) {
          result.error = MapFileError::Truncated;
          return result;
        }
      }
      sink.Cell(x, y, cell);
    }
  }

  while (reader.Next(field)) {
    if (result.script_lines == kMaxScriptLines) {
      result.script_cut = true;
      break;
    }
    result.script += field;
    result.script += "\r\n";
    ++result.script_lines;
  }
  return result;
}

std::string MapFileErrorText(MapFileError e) {
  switch (e) {
    case MapFileError::None: return {};
    case MapFileError::Truncated: return "文件不完整";
    case MapFileError::BadSize: return "地图尺寸错误";
  }
  return {};
}

}  // namespace realm
