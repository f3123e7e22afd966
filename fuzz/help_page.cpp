// Feeds arbitrary bytes to the reader that turns the help page into the help panel's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "saves/help_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view page(reinterpret_cast<const char*>(data), size);
  const std::string text = realm::HelpPageText(page);
  if (text.size() > page.size()) __builtin_trap();
  for (char c : text)
    if (c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)) __builtin_trap();
  if (!text.empty() && (text.front() == '\n' || text.back() == '\n')) __builtin_trap();
  if (text.find("\n\n") != std::string::npos) __builtin_trap();
  return 0;
}
