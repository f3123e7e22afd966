#include "items/file_wrapper.h"

#include <array>

namespace realm {
namespace {

// "REALM" and "WRAP" with the high bit set around an end-of-text mark, a format number and
// filler. The sum (3766) is far from that of a database file's own first 20 bytes (under
// 1500 for every page size), so a plain database never passes for a wrapped one.
constexpr std::array<unsigned char, kWrapHeaderSize> kHeader{
    0xD2, 0xC5, 0xC1, 0xCC, 0xCD, 0x1A, 0xD7, 0xD2, 0xC1, 0xD0,
    0x00, 0x01, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE,
};

constexpr unsigned SumOf(const unsigned char* p, size_t n) {
  unsigned s = 0;
  for (size_t i = 0; i < n; ++i) s += p[i];
  return s;
}

constexpr unsigned kCheckValue = SumOf(kHeader.data(), kHeader.size());

using Transform = std::string (*)(std::string_view);

WrapResult Rewrite(const std::filesystem::path& file, ReplaceFileFn replace, Transform transform) {
  WrapResult result;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    result.ok = false;
    result.error = file.string() + ": no such file";
    return result;
  }
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) {
    result.ok = false;
    result.error = file.string() + ": cannot be read";
    return result;
  }
  std::string out = transform(bytes);
  if (out == bytes) return result;
  if (replace == nullptr || !replace(file, out)) {
    result.ok = false;
    result.error = file.string() + ": cannot be replaced";
    return result;
  }
  result.changed = true;
  return result;
}

}  // namespace

std::string_view WrapHeader() { return {reinterpret_cast<const char*>(kHeader.data()), kHeader.size()}; }

bool IsWrapped(std::string_view bytes) {
  if (bytes.size() < kWrapHeaderSize) return false;
  return SumOf(reinterpret_cast<const unsigned char*>(bytes.data()), kWrapHeaderSize) == kCheckValue;
}

std::string WrapBytes(std::string_view bytes) {
  if (IsWrapped(bytes)) return std::string(bytes);
  std::string out(WrapHeader());
  out.append(bytes);
  return out;
}

std::string UnwrapBytes(std::string_view bytes) {
  if (!IsWrapped(bytes)) return std::string(bytes);
  return std::string(bytes.substr(kWrapHeaderSize));
}

WrapResult UnwrapFile(const std::filesystem::path& file, ReplaceFileFn replace) {
  return Rewrite(file, replace, &UnwrapBytes);
}

WrapResult WrapFile(const std::filesystem::path& file, ReplaceFileFn replace) {
  return Rewrite(file, replace, &WrapBytes);
}

}  // namespace realm
