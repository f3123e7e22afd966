#pragma once
// Tab-separated tables of the world sources: one header line naming the columns, then one row
// per line. Lines starting with '#' and blank lines are skipped.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problems.h"

namespace worldgen {

struct TsvTable {
  std::string file;  // as given to ReadTsv, for reports
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // each as long as `columns`
  std::vector<int> lines;                      // source line of each row

  // Index of a column, or -1.
  int Column(std::string_view name) const;
  // Cell of row `r` in column `name`; empty when the column does not exist.
  const std::string& Cell(size_t r, std::string_view name) const;
  // Cell as a whole number; 0 when empty or not a number.
  long long Number(size_t r, std::string_view name) const;
};

// Parses TSV text; rows with a wrong number of fields are reported and skipped.
TsvTable ParseTsv(std::string_view text, const std::string& file, ProblemList& problems);
// Reads and parses a TSV file; nothing when it cannot be read (reported).
std::optional<TsvTable> ReadTsv(const std::filesystem::path& path, const std::string& name, ProblemList& problems);

// The TSV text of a table (header, then rows), as the sources hold it.
std::string FormatTsv(const TsvTable& table);

}  // namespace worldgen
