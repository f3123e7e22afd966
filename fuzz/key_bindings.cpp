// Feeds arbitrary bytes to the key-bindings reader: whatever it gives is a usable set (every
// key bindable and used once), and written back it reads again unchanged and unbroken.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "saves/key_bindings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const realm::KeyBindings read = realm::ParseKeyBindings(bytes);
  for (int a = 0; a < realm::kKeyActionCount; ++a) {
    const platform::Key key = read.keys[static_cast<size_t>(a)];
    if (!realm::BindableKey(key)) __builtin_trap();
    if (read.ActionOf(key) != static_cast<realm::KeyAction>(a)) __builtin_trap();
  }
  bool broken = true;
  const realm::KeyBindings back = realm::ParseKeyBindings(realm::FormatKeyBindings(read), &broken);
  if (broken || back.keys != read.keys) __builtin_trap();
  return 0;
}
