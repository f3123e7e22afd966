#pragma once
// Reading single members of a ZIP archive (the map archive). Every call reports a clear result;
// no archive content can crash it. Member names are matched exactly first, then without
// regard to ASCII letter case; names stored in GBK by older archivers are found too.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

enum class ZipResult {
  Ok,
  ArchiveMissing,  // no such file, or it cannot be opened for reading
  ArchiveCorrupt,  // not a ZIP archive, or its directory is damaged
  MemberMissing,   // the archive has no member of that name
  MemberCorrupt,   // the member's data cannot be decompressed or fails its checksum
  MemberTooLarge,  // the member is bigger than the caller's limit
  Unsupported,     // encrypted, or compressed with a method this build cannot read
  WriteFailed,     // the destination file could not be written
};

// A short English description of a result, for logs and error boxes.
const char* ZipResultText(ZipResult r);

// Largest member read into memory unless the caller says otherwise (bytes).
inline constexpr size_t kDefaultZipMemberLimit = size_t{256} << 20;

// An open archive; reading several members through one object reads the directory once.
class ZipArchive {
 public:
  // Starts with no archive open; the destructor closes it.
  ZipArchive();
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Opens an archive read-only, closing any archive opened before.
  ZipResult Open(const std::filesystem::path& archive);
  // Whether the last Open succeeded.
  bool IsOpen() const;
  // Reads member `name` into `out` (empty on failure); fails with MemberTooLarge past `limit`.
  ZipResult Read(std::string_view name, std::string& out, size_t limit = kDefaultZipMemberLimit);
  // Writes member `name` to the file `dest`, replacing it atomically; on failure `dest` is
  // left as it was. Missing parent folders are created.
  ZipResult Extract(std::string_view name, const std::filesystem::path& dest, size_t limit = kDefaultZipMemberLimit);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// One-shot forms: open `archive`, read or extract one member, close.
ZipResult ReadZipMember(const std::filesystem::path& archive, std::string_view name, std::string& out,
                        size_t limit = kDefaultZipMemberLimit);
ZipResult ExtractZipMember(const std::filesystem::path& archive, std::string_view name,
                           const std::filesystem::path& dest, size_t limit = kDefaultZipMemberLimit);

}  // namespace platform
