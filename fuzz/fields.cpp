// Feeds arbitrary bytes to the delimited-field reader (whole-text and field-by-field with
// seeks, as the pack index reader uses it) and to the GBK decoder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/fields.h"
#include "platform/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const auto fields = platform::ReadAllFields(bytes);
  size_t total = 0;
  for (const auto& f : fields) total += f.size();
  if (total > size) __builtin_trap();  // fields are pieces of the input

  platform::FieldReader reader(bytes);
  std::string field;
  size_t count = 0;
  while (reader.Next(field)) {
    if (reader.Position() > size) __builtin_trap();
    if (++count > size + 1) __builtin_trap();  // every field consumes input
    platform::Val(field);
  }
  if (count != fields.size()) __builtin_trap();
  reader.Seek(size / 2);
  reader.NextNumber();
  reader.Line();

  const std::string utf8 = platform::GbkToUtf8(bytes);
  platform::CharCount(utf8);
  platform::Utf8ToGbk(utf8);
  platform::Utf8ToGbk(bytes);
  return 0;
}
