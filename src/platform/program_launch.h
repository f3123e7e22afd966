#pragma once
// Starting another program of the desktop (the help page's viewer) without a shell.
#include <string>

namespace platform {

// The desktop's opener of documents.
#ifdef _WIN32
inline constexpr const char* kDocumentOpener = "explorer.exe";
#else
inline constexpr const char* kDocumentOpener = "xdg-open";
#endif

// Whether the caller waits for the started program to end.
enum class LaunchMode : unsigned char { Detached, Wait };

// Starts `program` (looked up in PATH) with `argument` as its one argument, through fork and
// exec: no shell sees the argument. Detached: returns at once, the program lives on by itself
// and leaves no zombie. Wait: returns when it has ended. False when the program could not be
// started or (Wait) did not exit with status 0; nothing else happens then.
bool LaunchProgram(const std::string& program, const std::string& argument, LaunchMode mode);

}  // namespace platform
