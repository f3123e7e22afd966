#pragma once
// Reading one sub-map file (".map"): the name, the width W and height H, W x H cells of four
// layer fields (column by column), then up to 999 lines of entry script. The bytes are GBK in
// the delimited-field syntax; everything handed out is UTF-8.
#include <array>
#include <string>
#include <string_view>

namespace realm {

inline constexpr int kMaxScriptLines = 999;

enum class MapFileError {
  None,
  Truncated,  // the file ends before the name, the size or the last cell
  BadSize,    // W or H not a whole number 1..200
};

// The four layer texts of one cell, layers 1..4 at index 0..3.
using CellFields = std::array<std::string, 4>;

// Receives the cells in file order: x = 1..W, and for each x, y = 1..H.
class SubMapCellSink {
 public:
  virtual ~SubMapCellSink() = default;
  // Called once the header is read and accepted, before the first cell.
  virtual void Header(const std::string& name, int width, int height) = 0;
  virtual void Cell(int x, int y, const CellFields& layers) = 0;
};

struct SubMapFileResult {
  MapFileError error = MapFileError::None;
  std::string name;
  int width = 0;
  int height = 0;
  // The entry script: each line followed by CR LF.
  std::string script;
  int script_lines = 0;
  // More than 999 script lines were present; the rest was not read.
  bool script_cut = false;
};

// How the GBK bytes become UTF-8. Both give the same texts: GBK's second bytes are never a
// comma, quote, blank or line break, so the fields split alike before and after conversion.
enum class GbkConversion {
  Auto,       // per field when few bytes are non-ASCII (the usual map), else the whole file
  WholeFile,  // convert everything, then split
  PerField,   // split, then convert the fields that hold non-ASCII bytes
};

// Reads a whole ".map" file from its bytes. Never fails hard: a short or malformed file gives
// an error with whatever was read before it; cells already handed to `sink` stay handed.
SubMapFileResult ReadSubMapFile(std::string_view gbk_bytes, SubMapCellSink& sink,
                                GbkConversion conversion = GbkConversion::Auto);

// Text of an error for messages and reports (empty for None).
std::string MapFileErrorText(MapFileError e);

}  // namespace realm
