/*
 * Reads single members of a ZIP archive through libzip and reports failures as ZipResult values. A
 * read runs in a fixed order: Locate turns the name into an index, CheckEntry refuses what the
 * directory entry already rules out, and ReadEntry decompresses block by block under the caller's
 * limit. Extract builds on Read, so it writes only complete data. ZipArchive keeps one libzip
 * handle in Impl, null while nothing is open, and Open has to succeed before a member can be read.
 */
#include "platform/zip.h"

#include <zip.h>

#include <optional>

#include "platform/paths.h"
#include "platform/text.h"

namespace platform {

namespace {

// Failures to reach or read the file, and lack of memory, count as a missing archive; any other
// code is blamed on the content.
ZipResult FromOpenError(int code) {
  switch (code) {
    case ZIP_ER_NOENT:
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_MEMORY: return ZipResult::ArchiveMissing;
    default: return ZipResult::ArchiveCorrupt;
  }
}

// Serves opening, reading and closing a member alike, so an unsupported method or encryption that
// shows up late still gives Unsupported and not MemberCorrupt.
ZipResult FromReadError(int code) {
  switch (code) {
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_COMPNOTSUPP: return ZipResult::Unsupported;
    default: return ZipResult::MemberCorrupt;
  }
}

// Finds a member: exact name, the same name as GBK bytes (archivers that store the local code
// page), then both again without regard to ASCII letter case.
std::optional<zip_uint64_t> Locate(zip_t* za, std::string_view name) {
  // The lookups pass c_str(), which ends at the first NUL, so a name with one inside could match a
  // shorter member name.
  if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string utf8(name);
  const std::string gbk = Utf8ToGbk(name);
  const struct {
    const std::string* text;
    zip_flags_t flags;
  } tries[] = {
      {&utf8, 0},
      {&gbk, ZIP_FL_ENC_RAW},
      {&utf8, ZIP_FL_NOCASE},
      {&gbk, ZIP_FL_ENC_RAW | ZIP_FL_NOCASE},
  };
  // The first hit wins: an exact GBK match is taken before a UTF-8 match that differs in letter
  // case.
  for (const auto& t : tries) {
    const zip_int64_t index = zip_name_locate(za, t.text->c_str(), t.flags);
    if (index >= 0) return static_cast<zip_uint64_t>(index);
  }
  return std::nullopt;
}

// Checks what can be known before decompressing: encryption, method, declared size.
ZipResult CheckEntry(zip_t* za, zip_uint64_t index, size_t limit) {
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(za, index, 0, &st) != 0) return ZipResult::MemberCorrupt;
  // A stat field counts only when its bit is set in st.valid; whatever is unknown here is left for
  // ReadEntry to find out.
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    return ZipResult::Unsupported;
  }
  if ((st.valid & ZIP_STAT_COMP_METHOD) &&
      !zip_compression_method_supported(static_cast<zip_int32_t>(st.comp_method), 0)) {
    return ZipResult::Unsupported;
  }
  if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) return ZipResult::MemberTooLarge;
  return ZipResult::Ok;
}

// Decompresses a whole member; the checksum is verified when the end is reached.
ZipResult ReadEntry(zip_t* za, zip_uint64_t index, std::string& out, size_t limit) {
  zip_file_t* file = zip_fopen_index(za, index, 0);
  if (file == nullptr) return FromReadError(zip_error_code_zip(zip_get_error(za)));
  ZipResult result = ZipResult::Ok;
  char buf[65536];
  // `out` must be empty on entry, since its size is the running total. With a limit of 100000, a
  // first block of 65536 fits; a second of 34465 would make 100001 and is refused before it is
  // appended.
  for (;;) {
    const zip_int64_t n = zip_fread(file, buf, sizeof buf);
    if (n == 0) break;
    if (n < 0) {
      result = FromReadError(zip_error_code_zip(zip_file_get_error(file)));
      break;
    }
    // The declared size may lie; the limit is enforced on what actually comes out.
    if (out.size() + static_cast<size_t>(n) > limit) {
      result = ZipResult::MemberTooLarge;
      break;
    }
    out.append(buf, static_cast<size_t>(n));
  }
  const int close_error = zip_fclose(file);
  // An earlier error is kept; closing can only turn a good read into a failure.
  if (result == ZipResult::Ok && close_error != 0) result = FromReadError(close_error);
  return result;
}

}  // namespace

const char* ZipResultText(ZipResult r) {
  switch (r) {
    case ZipResult::Ok: return "ok";
    case ZipResult::ArchiveMissing: return "archive missing or unreadable";
    case ZipResult::ArchiveCorrupt: return "archive damaged or not a ZIP archive";
    case ZipResult::MemberMissing: return "member not in archive";
    case ZipResult::MemberCorrupt: return "member data damaged";
    case ZipResult::MemberTooLarge: return "member too large";
    case ZipResult::Unsupported: return "member encrypted or compressed with an unsupported method";
    case ZipResult::WriteFailed: return "cannot write the extracted file";
  }
  return "unknown";
}

struct ZipArchive::Impl {
  zip_t* za = nullptr;
  void Close() {
    // The archive is only read, so it is discarded, which frees the handle without writing
    // anything back.
    if (za != nullptr) zip_discard(za);
    za = nullptr;
  }
  ~Impl() { Close(); }
};

ZipArchive::ZipArchive() : impl_(std::make_unique<Impl>()) {}
// Defined here because unique_ptr can delete Impl only where its type is complete.
ZipArchive::~ZipArchive() = default;

ZipResult ZipArchive::Open(const std::filesystem::path& archive) {
  // Closing first means that a failed Open leaves no archive open, not the previous one.
  impl_->Close();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(archive, ec)) return ZipResult::ArchiveMissing;
  int error = 0;
  impl_->za = zip_open(PathToUtf8(archive).c_str(), ZIP_RDONLY, &error);
  if (impl_->za == nullptr) return FromOpenError(error);
  return ZipResult::Ok;
}

bool ZipArchive::IsOpen() const { return impl_->za != nullptr; }

ZipResult ZipArchive::Read(std::string_view name, std::string& out, size_t limit) {
  out.clear();
  if (!IsOpen()) return ZipResult::ArchiveMissing;
  const auto index = Locate(impl_->za, name);
  if (!index) return ZipResult::MemberMissing;
  ZipResult r = CheckEntry(impl_->za, *index, limit);
  if (r == ZipResult::Ok) r = ReadEntry(impl_->za, *index, out, limit);
  // ReadEntry may have appended some blocks before it failed.
  if (r != ZipResult::Ok) out.clear();
  return r;
}

ZipResult ZipArchive::Extract(std::string_view name, const std::filesystem::path& dest, size_t limit) {
  std::string bytes;
  const ZipResult r = Read(name, bytes, limit);
  if (r != ZipResult::Ok) return r;
  return WriteFileAtomic(dest, bytes) ? ZipResult::Ok : ZipResult::WriteFailed;
}

ZipResult ReadZipMember(const std::filesystem::path& archive, std::string_view name, std::string& out, size_t limit) {
  // Read clears `out` too, but it is not reached when Open fails.
  out.clear();
  ZipArchive za;
  const ZipResult r = za.Open(archive);
  return r == ZipResult::Ok ? za.Read(name, out, limit) : r;
}

ZipResult ExtractZipMember(const std::filesystem::path& archive, std::string_view name,
                           const std::filesystem::path& dest, size_t limit) {
  ZipArchive za;
  const ZipResult r = za.Open(archive);
  return r == ZipResult::Ok ? za.Extract(name, dest, limit) : r;
}

}  // namespace platform
