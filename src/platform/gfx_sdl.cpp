// SDL backends are added here by the graphics work; this unit keeps realm_sdl buildable.
#include <SDL.h>
namespace platform {
int SdlLinkedVersionMajor() {
  SDL_version v;
  SDL_GetVersion(&v);
  return v.major;
}
}  // namespace platform
