// Feeds arbitrary bytes to the game's reader of the display-memory file "DisplayMemory.cfg".
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "render/render_device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const uint8_t mode = realm::ParseDisplayMemory(bytes);
  // A value the file states plainly comes back as it is.
  if (mode != 0 && realm::ParseDisplayMemory("\"" + std::to_string(mode) + "\"\r\n") != mode) __builtin_trap();
  return 0;
}
