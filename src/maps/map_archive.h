#pragma once
// The map archive ("\Vud.dll", a ZIP file): sub-map files are read from it in memory, one member
// at a time. Nothing is extracted, so play needs no writable folder and no stale copy beside the
// archive can stand in for its member.
#include <string>
#include <string_view>

#include "platform/zip.h"

namespace realm {

// Members larger than this are refused (a full 200 x 200 sub-map is a few MB).
inline constexpr size_t kMaxMapMemberBytes = size_t{64} << 20;

// The bytes of member `member` of an open archive. A name that is not a plain file name (a path,
// "." or "..") is MemberMissing.
platform::ZipResult ReadMapMember(platform::ZipArchive& archive, std::string_view member, std::string& bytes);

}  // namespace realm
