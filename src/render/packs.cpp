/*
 * Fetches one image of a pack in two steps: the index file is read whole and yields a byte range,
 * then just that range is read from the data file. Each step answers nullopt on failure and
 * ReadPackRecord passes it on, so its caller handles a single kind of failure.
 */
#include "render/packs.h"

#include <fstream>

#include "platform/fields.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace realm {

namespace {

// One number field of the index; nullopt when the field is missing or not a number.
std::optional<long long> NextIndexNumber(platform::FieldReader& reader) {
  std::string field;
  if (!reader.Next(field)) return std::nullopt;
  return platform::CIntStrict(field);
}

}  // namespace

std::optional<PackRecord> ReadIndexRecord(std::string_view index_bytes, int record) {
  if (record < 1) return std::nullopt;
  // Record 3 is read from byte 22. The test above keeps record 0 from wrapping to a huge unsigned
  // offset.
  const uint64_t offset = PackIndexOffset(record);
  if (offset >= index_bytes.size()) return std::nullopt;
  platform::FieldReader reader(index_bytes);
  reader.Seek(static_cast<size_t>(offset));
  const auto start = NextIndexNumber(reader);
  const auto end = NextIndexNumber(reader);
  if (!start || !end || *start < 0 || *end <= *start) return std::nullopt;
  // Start is known to be non-negative and below end here, so the difference is positive and the
  // cast keeps its value.
  if (static_cast<uint64_t>(*end - *start) > kMaxPackImageBytes) return std::nullopt;
  return PackRecord{static_cast<uint64_t>(*start), static_cast<uint64_t>(*end)};
}

std::optional<std::string> ReadFileRange(const std::filesystem::path& file, uint64_t offset, uint64_t size) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  in.seekg(0, std::ios::end);
  const std::streamoff length = in.tellg();
  // Comparing size with what is left after offset avoids a sum that could overflow: in a 100-byte
  // file, offset 90 leaves 10, so a size of 20 is refused.
  if (length < 0 || offset > static_cast<uint64_t>(length) || size > static_cast<uint64_t>(length) - offset) {
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) return std::nullopt;
  return bytes;
}

std::optional<std::string> ReadPackRecord(const std::filesystem::path& index_file,
                                          const std::filesystem::path& data_file, int record) {
  std::string index;
  if (!platform::ReadWholeFile(index_file, index)) return std::nullopt;
  const auto range = ReadIndexRecord(index, record);
  if (!range) return std::nullopt;
  return ReadFileRange(data_file, range->start, range->Size());
}

}  // namespace realm
