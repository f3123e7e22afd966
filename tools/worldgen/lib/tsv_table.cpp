// TSV tables of the world sources.
#include "tsv_table.h"

#include <cstdlib>

#include "platform/paths.h"

namespace worldgen {
namespace {

// Reads tab-separated text into a table of strings and writes it back. ReadTsv loads a file and
// ParseTsv cuts it into lines and, through SplitTabs, into fields, keeping empty ones. Bad rows go
// to the ProblemList while parsing carries on, so a returned table may be incomplete and the
// caller has to look at the list too.
std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    out.emplace_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return out;
}

}  // namespace

int TsvTable::Column(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& TsvTable::Cell(size_t r, std::string_view name) const {
  static const std::string kEmpty;
  const int c = Column(name);
  if (c < 0 || r >= rows.size()) return kEmpty;
  // Needs rows as long as `columns`, which ParseTsv ensures; a table filled by hand must keep to
  // it.
  return rows[r][static_cast<size_t>(c)];
}

long long TsvTable::Number(size_t r, std::string_view name) const {
  const std::string& s = Cell(r, name);
  if (s.empty()) return 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  // The whole cell must parse: "12" gives 12, "12a" gives 0, the same as a real zero.
  return (end && *end == '\0') ? v : 0;
}

TsvTable ParseTsv(std::string_view text, const std::string& file, ProblemList& problems) {
  TsvTable t;
  t.file = file;
  size_t start = 0;
  int line_no = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    // Drops the CR of a CRLF ending, which would otherwise stick to the last field.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_no;
    start = end + 1;
    if (line.empty() || line[0] == '#') {
      if (end == text.size()) break;
      continue;
    }
    std::vector<std::string> fields = SplitTabs(line);
    if (t.columns.empty()) {
      t.columns = std::move(fields);
    } else if (fields.size() != t.columns.size()) {
      problems.Add(
          file, line_no,
          "row has " + std::to_string(fields.size()) + " fields, the header has " + std::to_string(t.columns.size()));
    } else {
      // Both lists grow together, so lines[r] belongs to rows[r].
      t.rows.push_back(std::move(fields));
      t.lines.push_back(line_no);
    }
    if (end == text.size()) break;
  }
  if (t.columns.empty()) problems.Add(file, 0, "no header line");
  return t;
}

std::optional<TsvTable> ReadTsv(const std::filesystem::path& path, const std::string& name, ProblemList& problems) {
  std::string text;
  if (!platform::ReadWholeFile(path, text)) {
    problems.Add(name, 0, "cannot be read");
    return std::nullopt;
  }
  return ParseTsv(text, name, problems);
}

// Nothing is escaped: a tab or newline inside a cell reads back as an extra field or line.
std::string FormatTsv(const TsvTable& table) {
  std::string out;
  auto line = [&](const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
      if (i) out += '\t';
      out += fields[i];
    }
    out += '\n';
  };
  line(table.columns);
  for (const auto& row : table.rows) line(row);
  return out;
}

}  // namespace worldgen
