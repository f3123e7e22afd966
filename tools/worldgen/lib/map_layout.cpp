// Map layouts: the header, the legend and the grid, expanded into sub-map cells.
#include "map_layout.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "canvas.h"
#include "tile_art.h"

namespace worldgen {
namespace {

// Reads map sources as text and turns them into cells of four layer texts. ParseMapLayout sorts
// the lines into header, legend, grid and script, and passes the legend lines to ParseLegendLines,
// which adds them to a copy of the shared legend. ExpandLayout then fills the cells in a fixed
// order: the surroundings up to this margin, the grid over them, and last the crown objects.
// Mistakes are collected in a ProblemList so that one run can report many; parsing gives up on a
// map just when its number, name or size is unusable.
constexpr int kOutsideMargin = 10;

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> out;
  size_t start = 0;
  // Blank lines inside the text are kept, so index + 1 stays the line number used in reports. A
  // final newline adds no extra entry: "a\n\nb\n" gives three lines.
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string line(text.substr(start, end - start));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out.push_back(std::move(line));
    start = end + 1;
  }
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> out;
  std::stringstream ss(line);
  std::string w;
  while (ss >> w) out.push_back(w);
  return out;
}

bool ToInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  const long v = std::strtol(s.c_str(), &end, 10);
  // The whole text must be a number, so "12x" fails. On failure `out` is left alone, which lets
  // callers keep their defaults.
  if (!end || *end != '\0') return false;
  out = static_cast<int>(v);
  return true;
}

bool IsComment(const std::string& line) {
  size_t i = 0;
  while (i < line.size() && line[i] == ' ') ++i;
  // Blank lines count as comments too. As ';' opens a comment, it cannot be defined as a legend
  // symbol.
  return i == line.size() || line[i] == ';';
}

// Resolves an object reference: a name of the catalogue or "pack/number".
std::optional<std::string> ObjectText(const std::string& ref) {
  // A catalogue name is tried first; otherwise "2/15" is read as pack 2, number 15. An empty part,
  // as in "2/", fails in ToInt.
  if (const ObjectKind* k = FindObjectKind(ref)) return ObjectCode(k->pack, k->number);
  const size_t slash = ref.find('/');
  int pack = 0, number = 0;
  if (slash != std::string::npos && ToInt(ref.substr(0, slash), pack) && ToInt(ref.substr(slash + 1), number) &&
      pack >= 1 && pack <= 4 && number >= 1 && number <= 9999)
    return ObjectCode(pack, number);
  return std::nullopt;
}

}  // namespace

std::string TeleportCode(int main_map, int sub_map, int x, int y) {
  char buf[32];
  // The zeros keep the fields at fixed places: main map 1, sub-map 2, x 5, y 30 gives
  // "010200050030". The widths are minimums, so a larger number would lengthen the code; the range
  // check in ParseLegendLines holds x and y to 200.
  std::snprintf(buf, sizeof buf, "%02d%02d%04d%04d", main_map, sub_map, x, y);
  return buf;
}

std::string NpcMarker(std::string_view name, int frame, int image) {
  char buf[16];
  // Frame 1 and image 7 give "1007" after the name; the last three digits are the image.
  std::snprintf(buf, sizeof buf, "%d%03d", frame, image);
  return "N" + std::string(name) + buf;
}

void ParseLegendLines(const std::vector<std::string>& lines, const std::string& file, int first_line, Legend& legend,
                      ProblemList& problems) {
  for (size_t i = 0; i < lines.size(); ++i) {
    const int line_no = first_line + static_cast<int>(i);
    const std::string& line = lines[i];
    if (IsComment(line)) continue;
    const std::vector<std::string> words = Words(line);
    // Grid rows are read one byte per cell, so a symbol must be a single byte. A Chinese character
    // takes several in UTF-8 and is refused here.
    if (words[0].size() != 1 || static_cast<unsigned char>(words[0][0]) < 33 ||
        static_cast<unsigned char>(words[0][0]) > 126) {
      problems.Add(file, line_no, "a legend symbol must be one visible ASCII character, not '" + words[0] + "'");
      continue;
    }
    LegendEntry e;
    e.symbol = words[0][0];
    e.file = file;
    e.line = line_no;
    std::string npc, monster;
    // Image starts outside its valid range, so an NPC without image= is reported, while frame may
    // be omitted.
    int image = 0, frame = 1;
    bool bad = false;
    for (size_t k = 1; k < words.size(); ++k) {
      const std::string& w = words[k];
      const size_t eq = w.find('=');
      // Without '=' the position is npos and substr returns the whole word, which is how bare
      // flags such as "block" become keys.
      const std::string key = w.substr(0, eq);
      const std::string value = eq == std::string::npos ? "" : w.substr(eq + 1);
      // The flags and marker= write the same field, so the last one on the line wins. npc=
      // replaces it after the loop, and monster= replaces both.
      if (key == "block")
        e.marker = "0";
      else if (key == "under")
        e.marker = "0-";
      else if (key == "low")
        e.marker = "1";
      else if (key == "row")
        e.marker = "2";
      else if (key == "marker")
        e.marker = value;
      else if (key == "floor")
        e.floor = value;
      else if (key == "crown")
        e.crown = value;
      else if (key == "npc")
        npc = value;
      else if (key == "monster")
        monster = value;
      else if (key == "image" && ToInt(value, image)) {
      } else if (key == "frame" && ToInt(value, frame)) {
      } else if (key == "object") {
        const auto text = ObjectText(value);
        if (!text) {
          problems.Add(file, line_no, "unknown object '" + value + "'");
          bad = true;
        } else {
          // Stored as a finished code, unlike the crown, which stays a name until ExpandLayout.
          e.object = *text;
        }
      } else if (key == "teleport") {
        int nnss = 0, x = 0, y = 0;
        std::vector<std::string> parts;
        std::stringstream ss(value);
        std::string part;
        while (std::getline(ss, part, ',')) parts.push_back(part);
        if (parts.size() != 3 || parts[0].size() != 4 || !ToInt(parts[0], nnss) || !ToInt(parts[1], x) ||
            !ToInt(parts[2], y) || x < 1 || y < 1 || x > 200 || y > 200) {
          problems.Add(file, line_no, "teleport must be NNSS,X,Y, not '" + value + "'");
          bad = true;
        } else {
          // "0102,5,30" is read as nnss = 102, which splits into main map 1 and sub-map 2.
          e.teleport = TeleportCode(nnss / 100, nnss % 100, x, y);
        }
      } else {
        // Also reached by image= or frame= with a value that is not a number, because ToInt is
        // part of those conditions.
        problems.Add(file, line_no, "unknown legend key '" + w + "'");
        bad = true;
      }
    }
    // Handled after the loop because image= and frame= may stand before or after npc= on the line.
    if (!npc.empty()) {
      if (image < 1 || image > 53 || frame < 1 || frame > 9) {
        problems.Add(file, line_no, "an NPC needs image=1..53 and frame=1..9");
        bad = true;
      }
      e.marker = NpcMarker(npc, frame, image);
    }
    if (!monster.empty()) e.marker = "M" + monster;
    // A floor is either a catalogue kind or a tile number from 1 up, which ExpandLayout copies
    // unchanged.
    if (!e.floor.empty() && !FindFloorKind(e.floor)) {
      int tile = 0;
      if (!ToInt(e.floor, tile) || tile < 1) {
        problems.Add(file, line_no, "unknown floor '" + e.floor + "'");
        bad = true;
      }
    }
    // ExpandLayout uses the catalogue entry of a crown without a null check, so unknown names must
    // be stopped here.
    if (!e.crown.empty() && !FindObjectKind(e.crown)) {
      problems.Add(file, line_no, "unknown crown object '" + e.crown + "'");
      bad = true;
    }
    // A faulty entry is left out as a whole, so a symbol already in the legend, for example from
    // the shared file, keeps its earlier meaning.
    if (!bad) legend[e.symbol] = e;
  }
}

Legend ParseLegendFile(std::string_view text, const std::string& file, ProblemList& problems) {
  Legend legend;
  ParseLegendLines(SplitLines(text), file, 1, legend, problems);
  return legend;
}

std::optional<MapLayout> ParseMapLayout(std::string_view text, const std::string& file, const Legend& shared,
                                        ProblemList& problems) {
  MapLayout m;
  m.file = file;
  // A copy, so the entries of this map override the shared ones without changing them for other
  // maps.
  m.legend = shared;
  const std::vector<std::string> lines = SplitLines(text);
  enum class Section { Header, Legend, Grid, Script } section = Section::Header;
  std::vector<std::string> legend_lines;
  int legend_first = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const int line_no = static_cast<int>(i) + 1;
    // Comes before the section words, so a script may contain lines such as "grid" or "legend",
    // and its blank lines and comments are kept.
    if (section == Section::Script) {
      m.script.push_back(line);
      continue;
    }
    if (line == "legend") {
      section = Section::Legend;
      legend_first = line_no + 1;
      continue;
    }
    if (line == "grid") {
      section = Section::Grid;
      m.grid_line = line_no + 1;
      continue;
    }
    if (line == "script") {
      section = Section::Script;
      continue;
    }
    if (section == Section::Legend) {
      // Blank and comment lines are collected too, so that legend_first plus the index still names
      // the right source line.
      legend_lines.push_back(line);
      continue;
    }
    if (section == Section::Grid) {
      if (line.empty()) continue;
      m.grid.push_back(line);
      continue;
    }
    if (IsComment(line)) continue;
    const std::vector<std::string> w = Words(line);
    int a = 0, b = 0;
    // The four-digit check keeps the split valid: "0101" is read as 101, giving main map 1 and
    // sub-map 1. A header line that fails its own condition falls through to the report at the end
    // of the chain.
    if (w[0] == "map" && w.size() == 3 && w[1].size() == 4 && ToInt(w[1], a)) {
      m.main_map = a / 100;
      m.sub_map = a % 100;
      m.name = w[2];
    } else if (w[0] == "size" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
      m.width = a;
      m.height = b;
    } else if (w[0] == "origin" && w.size() == 3 && ToInt(w[1], a) && ToInt(w[2], b)) {
      m.origin_x = a;
      m.origin_y = b;
    } else if (w[0] == "floor" && w.size() == 2) {
      m.default_floor = w[1];
    } else if (w[0] == "outside" && w.size() == 2 && w[1].size() == 1) {
      m.outside = w[1][0];
    } else {
      problems.Add(file, line_no, "unknown header line '" + line + "'");
    }
  }
  ParseLegendLines(legend_lines, file, legend_first, m.legend, problems);
  if (m.main_map < 1 || m.main_map > 99 || m.sub_map < 1 || m.sub_map > 30 || m.name.empty()) {
    problems.Add(file, 1, "needs a line 'map NNSS name' with main map 1..99 and sub-map 1..30");
    return std::nullopt;
  }
  if (m.width < 1 || m.height < 1 || m.width > 200 || m.height > 200) {
    problems.Add(file, 0, "needs a line 'size W H' with both 1..200");
    return std::nullopt;
  }
  // From here on problems are reported but the layout is still returned, so a result alone does
  // not mean the source had no mistakes.
  if (!FindFloorKind(m.default_floor)) problems.Add(file, 0, "unknown default floor '" + m.default_floor + "'");
  if (m.grid.empty()) problems.Add(file, 0, "has no grid");
  const size_t w = m.grid.empty() ? 0 : m.grid[0].size();
  for (size_t r = 0; r < m.grid.size(); ++r)
    if (m.grid[r].size() != w)
      problems.Add(
          file, m.grid_line + static_cast<int>(r),
          "grid row is " + std::to_string(m.grid[r].size()) + " symbols long, the first is " + std::to_string(w));
  // Positions count from 1, hence the - 1: 38 columns from origin 3 end at column 40 and fit a
  // width of 40.
  if (m.origin_x < 1 || m.origin_y < 1 || m.origin_x - 1 + static_cast<int>(w) > m.width ||
      m.origin_y - 1 + static_cast<int>(m.grid.size()) > m.height)
    problems.Add(file, m.grid_line, "the grid does not fit the sub-map at its origin");
  if (m.script.size() > 999) problems.Add(file, 0, "entry script longer than 999 lines");
  return m;
}

SubMapData ExpandLayout(const MapLayout& m, ProblemList& problems) {
  SubMapData d;
  d.main_map = m.main_map;
  d.sub_map = m.sub_map;
  d.name = m.name;
  d.width = m.width;
  d.height = m.height;
  d.file = m.file;
  d.script = m.script;
  // Cells start with four empty texts and stay so wherever neither the surroundings nor the grid
  // reach.
  d.cells.assign(static_cast<size_t>(m.width) * m.height, CellText{});
  const uint32_t seed = static_cast<uint32_t>(m.main_map * 100 + m.sub_map);
  auto floor_tile = [&](const std::string& floor, int x, int y) -> std::string {
    const std::string& name = floor.empty() ? m.default_floor : floor;
    if (const FloorKind* k = FindFloorKind(name)) {
      // The variant depends on the map number and the position, so neighbouring cells can differ
      // while a cell's choice does not hang on the order of filling. The kind must have at least
      // one tile, since the count is the divisor.
      const uint32_t h = HashMix(seed, static_cast<uint32_t>(x), static_cast<uint32_t>(y));
      return std::to_string(k->tiles[h % k->tiles.size()]);
    }
    return name;  // a tile number written directly
  };
  auto apply = [&](const LegendEntry& e, int x, int y) {
    // Replaces all four layers, so a grid cell leaves nothing of the surroundings written there
    // before.
    CellText& c = d.At(x, y);
    c[0] = floor_tile(e.floor, x, y);
    c[1] = e.object;
    c[2] = e.marker;
    c[3] = e.teleport;
  };
  const int gw = m.grid.empty() ? 0 : static_cast<int>(m.grid[0].size());
  const int gh = static_cast<int>(m.grid.size());
  if (m.outside) {
    const auto it = m.legend.find(m.outside);
    if (it == m.legend.end()) {
      problems.Add(m.file, 0, std::string("outside symbol '") + m.outside + "' has no legend entry");
    } else {
      // The range includes the grid area itself, which is overwritten afterwards, and is clamped
      // to the sub-map. With origin 21, 20 columns and width 60, x runs from 11 to 50.
      for (int x = std::max(1, m.origin_x - kOutsideMargin);
           x <= std::min(m.width, m.origin_x + gw - 1 + kOutsideMargin); ++x)
        for (int y = std::max(1, m.origin_y - kOutsideMargin);
             y <= std::min(m.height, m.origin_y + gh - 1 + kOutsideMargin); ++y)
          apply(it->second, x, y);
    }
  }
  std::vector<std::pair<int, int>> crowns;
  std::vector<std::string> crown_objects;
  for (int r = 0; r < gh; ++r) {
    const std::string& row = m.grid[r];
    for (int col = 0; col < static_cast<int>(row.size()); ++col) {
      const int x = m.origin_x + col, y = m.origin_y + r;
      // A grid that does not fit is reported by the parser but still arrives here; this keeps its
      // overhanging symbols from indexing outside the cells.
      if (!d.Inside(x, y)) continue;
      const auto it = m.legend.find(row[col]);
      if (it == m.legend.end()) {
        problems.Add(
            m.file, m.grid_line + r,
            std::string("symbol '") + row[col] + "' at column " + std::to_string(col + 1) + " has no legend entry");
        continue;
      }
      apply(it->second, x, y);
      // Row 1 has no cell above it. The two lists grow together, so the same index gives a crown's
      // place and its object.
      if (!it->second.crown.empty() && y > 1) {
        crowns.push_back({x, y - 1});
        crown_objects.push_back(it->second.crown);
      }
    }
  }
  for (size_t k = 0; k < crowns.size(); ++k) {
    CellText& above = d.At(crowns[k].first, crowns[k].second);
    // A crown yields to an object already there, and is dropped where the cell above has no floor,
    // as beyond the margin.
    if (!above[1].empty() || above[0].empty()) continue;
    const ObjectKind* obj = FindObjectKind(crown_objects[k]);
    above[1] = ObjectCode(obj->pack, obj->number);
    // The low and row flags are cleared once the crown takes the cell; other markers, blocking
    // ones included, remain.
    if (above[2] == "1" || above[2] == "2") above[2] = "";
  }
  return d;
}

}  // namespace worldgen
