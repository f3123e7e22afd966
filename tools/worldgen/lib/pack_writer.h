#pragma once
// Image packs and offset files. A pack is P.dat (images back to back) with the index P.Mxx:
// one offset per line, each line padded to exactly 11 bytes with its CR LF, one line more than
// there are images, so record r starts at byte 11*(r-1) and gives its start and its end.
// An offset file (".zb", "xy.txt") lists x, y pairs, one frame per line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace worldgen {

// Builds one pack in memory. Records that are never set stay empty (start = end).
class PackBuilder {
 public:
  // Sets record `record` (1-based; below 1 is ignored) to the image file bytes.
  void Set(int record, std::string bytes);
  // Number of records (the highest record set).
  int Count() const { return static_cast<int>(images_.size()); }
  // The ".dat" file: all records back to back in record order.
  std::string DatBytes() const;
  // The ".Mxx" index file.
  std::string IndexBytes() const;

 private:
  std::vector<std::string> images_;
};

// One index line: the offset left-aligned, blank-padded to 9 characters, then CR LF.
std::string FormatIndexLine(long long offset);

// Start and end (exclusive) of one record, as read from an index.
struct PackSpan {
  long long start = 0;
  long long end = 0;
};

// Reads record `record` (1-based) of an index the way the game does: from byte 11*(r-1) the
// next two numbers. Nothing when the index does not hold the record or the numbers are bad.
std::optional<PackSpan> ReadPackSpan(std::string_view index, int record);
// Number of records an index describes (its number of offsets less one; 0 when empty).
int PackRecordCount(std::string_view index);

// A frame's drawing offset.
struct Offset {
  int x = 0;
  int y = 0;
};

// An offset file: "x,y" CR LF per frame.
std::string FormatOffsets(const std::vector<Offset>& offsets);
// Reads `count` pairs from an offset file; nothing (and `error` set) when numbers are missing.
std::optional<std::vector<Offset>> ParseOffsets(std::string_view text, int count, std::string* error);

}  // namespace worldgen
