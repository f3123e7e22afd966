#include "maps/map_file.h"

#include "maps/map_grid.h"
#include "platform/fields.h"
#include "platform/text.h"

namespace realm {

namespace {
// Whole-number fields are read the way a whole-number variable takes them: rounded.
bool ReadWhole(platform::FieldReader& reader, std::string& scratch, long long& out) {
  if (!reader.Next(scratch)) return false;
  out = platform::Nearest(platform::Val(scratch));
  return true;
}
}  // namespace

SubMapFileResult ReadSubMapFile(std::string_view gbk_bytes, SubMapCellSink& sink) {
  SubMapFileResult result;
  // GBK second bytes are never a comma, quote, blank or line break, so converting the whole
  // file first splits into exactly the same fields as converting field by field.
  const std::string utf8 = platform::GbkToUtf8(gbk_bytes);
  platform::FieldReader reader(utf8);
  std::string field;

  long long w = 0, h = 0;
  if (!reader.Next(result.name) || !ReadWhole(reader, field, w) || !ReadWhole(reader, field, h)) {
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
