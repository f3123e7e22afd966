#pragma once
// The display-memory setting shared with the game: one quoted field, "1" (high) or "2" (low),
// in "DisplayMemory.cfg" beside the programs.
#include <filesystem>
#include <string>
#include <string_view>

namespace vramtool {

enum class DisplayMemory : uint8_t { Unset, High, Low };

// The setting file's game path, resolved against the program folder.
inline constexpr std::string_view kSettingsPath = "\\DisplayMemory.cfg";

// The setting named by the file's first field; Unset when the file is missing, unreadable or
// holds anything but "1" or "2".
DisplayMemory ReadDisplayMemory(const std::filesystem::path& file);
// The file's whole text for a setting: the value quoted, then CR LF (Unset: an empty field).
std::string DisplayMemoryFileText(DisplayMemory value);
// Replaces the file atomically with DisplayMemoryFileText(value); false when it cannot.
bool WriteDisplayMemory(const std::filesystem::path& file, DisplayMemory value);

}  // namespace vramtool
