#pragma once
// The program folder and the game's own paths ("\date\Mon\1.zb"): backslashes become
// separators and every component is matched without regard to letter case.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Folder of the running executable (from /proc/self/exe).
std::filesystem::path ExecutableFolder();

// A path from the game's UTF-8 text, and back. Windows keeps paths in UTF-16 and would read a
// narrow string in the ANSI code page, so names in Chinese go through these; elsewhere the
// bytes are kept as they are. Libraries that take UTF-8 file names (SQLite, libzip, SDL) get
// PathToUtf8.
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& p);

// Resolves a game path against `root`. Each existing component is matched case-insensitively
// (ASCII letters; other characters exactly); components that do not exist yet are kept as
// written, so the result can also name a file about to be created. A leading "\" or "/" is
// ignored; empty and "." components are skipped. Where folders differ only in letter case, the
// exact spelling is tried first, then the others in byte order, and the one under which the
// longest part of the path exists wins. Components ".." are refused: the result then is empty.
std::filesystem::path ResolveGamePath(const std::filesystem::path& root, std::string_view game_path);

// Reads a whole file; nothing when it cannot be read.
bool ReadWholeFile(const std::filesystem::path& p, std::string& out);
// True when `p` is a regular file that can be opened for reading (nothing is read).
bool IsReadableFile(const std::filesystem::path& p);
// Writes a file atomically (temporary file in the same folder, flush, rename). Creates
// missing parent folders. False when any step fails; the old file then is untouched.
bool WriteFileAtomic(const std::filesystem::path& p, std::string_view bytes);

}  // namespace platform
