#pragma once
// The wrapper some database files carry on disk: a fixed 20-byte header in front of the
// database. A file counts as wrapped when it is at least 20 bytes long and its first 20 byte
// values add up to the header's own sum. Files are never rewritten in place: the new content
// goes to a temporary file that then replaces the original, so a crash leaves either the old
// or the new file.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/paths.h"

namespace realm {

inline constexpr size_t kWrapHeaderSize = 20;

// The header's bytes; their sum is the check value.
std::string_view WrapHeader();

// True when `bytes` carry the wrapper by the sum rule.
bool IsWrapped(std::string_view bytes);
// `bytes` with the header in front; unchanged when already wrapped.
std::string WrapBytes(std::string_view bytes);
// `bytes` without their first 20 bytes when wrapped; unchanged otherwise.
std::string UnwrapBytes(std::string_view bytes);

// Replaces a file's whole content; the game uses `platform::WriteFileAtomic`. Tests pass one
// that fails halfway.
using ReplaceFileFn = bool (*)(const std::filesystem::path&, std::string_view);

struct WrapResult {
  bool ok = true;        // false: the file was missing, unreadable or could not be replaced
  bool changed = false;  // the file was rewritten
  std::string error;     // why, when not ok
};

// Strips the wrapper from the file if it has one; leaves any other file byte for byte.
// A missing file is an error and is not created.
WrapResult UnwrapFile(const std::filesystem::path& file, ReplaceFileFn replace = platform::WriteFileAtomic);
// Puts the wrapper in front of the file unless it already carries one.
WrapResult WrapFile(const std::filesystem::path& file, ReplaceFileFn replace = platform::WriteFileAtomic);

}  // namespace realm
