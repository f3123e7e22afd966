/*
 * Turns sub-maps held in memory into the bytes the game reads and stores them on disk. Set fills
 * the cell grid, WriteSubMapFile serialises one grid to GBK text, and WriteMainMap numbers the
 * results, writes the count file and hands the whole batch to AddToMapArchive. Width and Height
 * must be set before Set is called, since they decide both its bounds check and the cell index.
 */
#include "map_writer.h"

#include <zip.h>

#include <algorithm>
#include <cstdio>

#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace realm {

namespace fs = std::filesystem;

void SubMapSource::Set(int x, int y, int layer, std::string text) {
  if (x < 1 || x > Width || y < 1 || y > Height || layer < 1 || layer > 4) return;
  // Columns are stored one after another: with Height 10, cell (3, 4) lands at 2 * 10 + 3 = 23.
  const size_t i = static_cast<size_t>(x - 1) * static_cast<size_t>(Height) + (y - 1);
  if (Cells.size() <= i) Cells.resize(static_cast<size_t>(Width) * static_cast<size_t>(Height));
  Cells[i][static_cast<size_t>(layer - 1)] = std::move(text);
}

std::string WriteSubMapFile(const SubMapSource& sub) {
  std::string out = platform::WriteQuotedLine({sub.Name});
  out += std::to_string(sub.Width) + "\r\n" + std::to_string(sub.Height) + "\r\n";
  // Clamped first, because a negative size cast to size_t would become a huge loop bound.
  const size_t cells = static_cast<size_t>(std::max(sub.Width, 0)) * static_cast<size_t>(std::max(sub.Height, 0));
  static const std::array<std::string, 4> kEmpty{};
  std::vector<std::string> fields(4);
  for (size_t i = 0; i < cells; ++i) {
    const auto& cell = i < sub.Cells.size() ? sub.Cells[i] : kEmpty;
    for (size_t k = 0; k < 4; ++k) fields[k] = cell[k];
    out += platform::WriteQuotedLine(fields);
  }
  for (const std::string& line : sub.ScriptLines) out += platform::WriteQuotedLine({line});
  return platform::Utf8ToGbk(out);
}

std::string WriteMapCountFile(int count) { return std::to_string(count) + "\r\n"; }

bool AddToMapArchive(const fs::path& archive, const std::vector<std::pair<std::string, std::string>>& members,
                     std::string* error) {
  auto fail = [&](std::string why) {
    if (error != nullptr) *error = archive.string() + ": " + why;
    return false;
  };
  std::error_code ec;
  fs::create_directories(archive.parent_path(), ec);
  int code = 0;
  zip_t* za = zip_open(platform::PathToUtf8(archive).c_str(), ZIP_CREATE, &code);
  if (za == nullptr) return fail("cannot open or create the archive");
  // Sources point into `members`, which outlives zip_close below.
  for (const auto& [name, bytes] : members) {
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    if (src == nullptr || zip_file_add(za, name.c_str(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // libzip takes over the source only when the add succeeds, so a failed one is still ours to
      // free.
      if (src != nullptr) zip_source_free(src);
      // The message text belongs to the archive handle and has to be copied before zip_discard
      // frees it.
      std::string why = std::string("cannot add ") + name + ": " + zip_strerror(za);
      zip_discard(za);
      return fail(why);
    }
  }
  // Members are only queued until this call writes them; on failure the handle stays open and must
  // be discarded.
  if (zip_close(za) != 0) {
    std::string why = std::string("cannot write: ") + zip_strerror(za);
    zip_discard(za);
    return fail(why);
  }
  return true;
}

bool WriteMainMap(const fs::path& folder, int n, const std::vector<SubMapSource>& subs, std::string* error) {
  std::vector<std::pair<std::string, std::string>> members;
  for (size_t i = 0; i < subs.size(); ++i) {
    char name[32];
    // Sub-map 1 of main map 3 becomes 0301.map.
    std::snprintf(name, sizeof name, "%02d%02d.map", n, static_cast<int>(i + 1));
    members.emplace_back(name, WriteSubMapFile(subs[i]));
  }
  const fs::path count_file = platform::ResolveGamePath(folder, "\\map\\" + std::to_string(n) + ".Mxx");
  if (!platform::WriteFileAtomic(count_file, WriteMapCountFile(static_cast<int>(subs.size())))) {
    if (error != nullptr) *error = count_file.string() + ": cannot write";
    return false;
  }
  return AddToMapArchive(platform::ResolveGamePath(folder, "\\Vud.dll"), members, error);
}

}  // namespace realm
