#pragma once
// The map archive ("\Vud.dll", a ZIP file) and the extraction of one sub-map file at a time.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/zip.h"

namespace realm {

// Members larger than this are refused (a full 200 x 200 sub-map is a few MB).
inline constexpr size_t kMaxMapMemberBytes = size_t{64} << 20;

// Extracts member `member` of an open archive into `folder`, overwriting a file of that name.
// The extracted file is a cache of the archive (re-extracted at every main-map load), so it is
// written plainly, without waiting for the disk. `bytes` (optional) receives the content.
platform::ZipResult ExtractMapMember(platform::ZipArchive& archive, std::string_view member,
                                     const std::filesystem::path& folder,
                                     std::string* bytes = nullptr);

// Opens `archive`, extracts one member into `folder` as above and closes the archive again.
platform::ZipResult ExtractMapFile(const std::filesystem::path& archive, std::string_view member,
                                   const std::filesystem::path& folder);

}  // namespace realm
