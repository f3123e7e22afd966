/*
 * Converts between the setting and its small text file: reading parses the first field and maps it
 * to a value, writing builds the text and replaces the file in one step.
 */
#include "vramtool/vram_settings.h"

#include "platform/fields.h"
#include "platform/paths.h"

namespace vramtool {

DisplayMemory ReadDisplayMemory(const std::filesystem::path& file) {
  std::string bytes;
  if (!platform::ReadWholeFile(file, bytes)) return DisplayMemory::Unset;
  platform::FieldReader reader(bytes);
  std::string first;
  reader.Next(first);
  if (first == "1") return DisplayMemory::High;
  if (first == "2") return DisplayMemory::Low;
  return DisplayMemory::Unset;
}

// Low gives a quoted 2 and a line end, which ReadDisplayMemory maps back to Low.
std::string DisplayMemoryFileText(DisplayMemory value) {
  const std::string field = value == DisplayMemory::High ? "1" : value == DisplayMemory::Low ? "2" : "";
  return platform::WriteQuotedFields({field}) + "\r\n";
}

bool WriteDisplayMemory(const std::filesystem::path& file, DisplayMemory value) {
  return platform::WriteFileAtomic(file, DisplayMemoryFileText(value));
}

}  // namespace vramtool
