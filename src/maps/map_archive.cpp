/*
 * Copies one member of a ZIP archive into a folder, by way of memory. The name is checked first,
 * then the member is read under a size limit, and only a complete read is written out. Each step's
 * failure comes back as a ZipResult. ExtractMapFile does the same for an archive that is not open
 * yet.
 */
#include "maps/map_archive.h"

#include <fstream>
#include <system_error>

#include "platform/paths.h"

namespace realm {

namespace fs = std::filesystem;

namespace {
// Only a plain file name may be written into the folder: nothing that could climb out of it.
bool PlainFileName(std::string_view name) {
  // Refuses "a/b" and "..", and also an embedded zero byte, at which a system call would take the
  // name to end.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}

bool WritePlainFile(const fs::path& p, const std::string& bytes) {
  std::error_code ec;
  // The error is not looked at here: if the folder is missing, opening the file below fails.
  fs::create_directories(p.parent_path(), ec);
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closed before the state is tested, since closing flushes the buffer and a full disk may show
  // only then.
  out.close();
  return static_cast<bool>(out);
}
}  // namespace

platform::ZipResult ExtractMapMember(platform::ZipArchive& archive, std::string_view member,
                                     const fs::path& folder, std::string* bytes) {
  // A refused name is reported like an absent member, before the archive is read.
  if (!PlainFileName(member)) return platform::ZipResult::MemberMissing;
  std::string content;
  const platform::ZipResult r = archive.Read(member, content, kMaxMapMemberBytes);
  if (r != platform::ZipResult::Ok) return r;
  if (!WritePlainFile(folder / platform::PathFromUtf8(member), content))
    return platform::ZipResult::WriteFailed;
  // Handed over only after the write succeeded; on any failure the caller's string is unchanged.
  if (bytes != nullptr) *bytes = std::move(content);
  return platform::ZipResult::Ok;
}

platform::ZipResult ExtractMapFile(const fs::path& archive, std::string_view member,
                                   const fs::path& folder) {
  platform::ZipArchive za;
  const platform::ZipResult r = za.Open(archive);
  if (r != platform::ZipResult::Ok) return r;
  return ExtractMapMember(za, member, folder);
}

}  // namespace realm
