#include "maps/map_archive.h"

namespace realm {

namespace {
// Sub-maps are stored under their bare names; anything else is not one of them.
bool PlainFileName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
         name.find('\0') == std::string_view::npos;
}
}  // namespace

platform::ZipResult ReadMapMember(platform::ZipArchive& archive, std::string_view member, std::string& bytes) {
  if (!PlainFileName(member)) return platform::ZipResult::MemberMissing;
  return archive.Read(member, bytes, kMaxMapMemberBytes);
}

}  // namespace realm
