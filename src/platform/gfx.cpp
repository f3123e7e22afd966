/*
 * Reads a whole image file into memory and passes its bytes to the backend's LoadTexture.
 */
#include "platform/gfx.h"

#include "platform/paths.h"

namespace platform {

TextureId Gfx::LoadTextureFile(const std::filesystem::path& file, Keying keying) {
  std::string bytes;
  if (!ReadWholeFile(file, bytes)) return TextureId::None;
  return LoadTexture(bytes, keying);
}

}  // namespace platform
