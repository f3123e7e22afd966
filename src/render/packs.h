#pragma once
// Image packs: a ".dat" file of images stored back to back and a ".Mxx" text index in the
// delimited-field syntax. Record r (from 1) starts at byte 11 * (r - 1) of the index and names
// two numbers, the offsets at which image r begins and ends (exclusive) in the ".dat" file.
//
// Every reader here is total: a missing file, a record outside the index, a field that is not
// a number, or a range outside the data file gives "no image" (nullopt), never a crash.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace realm {

// Byte range [start, end) of one image in a pack's ".dat" file.
struct PackRecord {
  uint64_t start = 0;
  uint64_t end = 0;
  uint64_t Size() const { return end - start; }
  bool operator==(const PackRecord&) const = default;
};

// Largest image a record may name; a bigger range is treated as a broken index.
inline constexpr uint64_t kMaxPackImageBytes = 64u << 20;

// Byte offset in the index at which record `record` (1-based) is read.
inline uint64_t PackIndexOffset(int record) { return 11ull * static_cast<uint64_t>(record - 1); }

// The range of record `record` read from the index bytes. Nullopt when the record is below 1,
// lies beyond the index, either number is missing or not a number, start is negative, end is
// not above start, or the image would exceed kMaxPackImageBytes.
std::optional<PackRecord> ReadIndexRecord(std::string_view index_bytes, int record);

// The image bytes of record `record`: the range from the index file, read from the data file.
// Nullopt when either file cannot be read, the record is not valid (ReadIndexRecord) or the
// range does not lie inside the data file.
std::optional<std::string> ReadPackRecord(const std::filesystem::path& index_file,
                                          const std::filesystem::path& data_file, int record);

// Reads `size` bytes at `offset` of a file; nullopt when the file is shorter or unreadable.
std::optional<std::string> ReadFileRange(const std::filesystem::path& file, uint64_t offset, uint64_t size);

}  // namespace realm
