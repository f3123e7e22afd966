#pragma once
// The command line as UTF-8 text, the game's own encoding. Windows hands main() its arguments in
// the ANSI code page, where a name in Chinese becomes question marks in most locales, so there
// they are read again from the wide command line; elsewhere they are taken as they are.
#include <string>
#include <vector>

namespace platform {

// The program's arguments, the program's own name first, as main() counts them.
std::vector<std::string> Utf8Arguments(int argc, char** argv);

#ifdef _WIN32
// Windows' wide text (UTF-16, zero-terminated) as UTF-8; empty for none.
std::string Utf8FromWide(const wchar_t* wide);
#endif

}  // namespace platform
