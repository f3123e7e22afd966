// Who draws the window: the graphics card through SDL's renderer where there is one, the game
// itself on the CPU where OpenGL would only run there too.
#include <SDL.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/gfx_sdl_internal.h"
#include "platform/text.h"

namespace platform::sdl {

namespace {

// The GL_RENDERER string of the current OpenGL context; empty when there is none.
std::string CurrentGlRenderer() {
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!get) return {};
  const unsigned char* name = get(kGlRenderer);
  return name ? reinterpret_cast<const char*>(name) : "";
}

// An OpenGL renderer whose GL draws on the CPU (a machine or virtual machine without a
// graphics card, a remote desktop).
bool OnSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (AsciiLowered(info.name).rfind("opengl", 0) != 0) return false;
  return IsSoftwareGl(CurrentGlRenderer());
}

// Whether this machine may have a graphics card at all. Opening an OpenGL renderer only to
// learn that it runs on the CPU costs about 60 MB that never go back and 50 ms before the
// first picture, so on Linux, where every card shows up as a device node, it is not tried
// without one.
bool MayHaveGraphicsCard() {
#ifdef __linux__
  return HasGraphicsDevice("/dev/dri");
#else
  return true;
#endif
}

}  // namespace

RendererRequest RendererRequestFrom(std::string_view value) {
  const std::string v = AsciiLowered(value);
  if (v == "software" || v == "cpu") return RendererRequest::Software;
  if (v == "accelerated" || v == "gpu" || v == "hardware") return RendererRequest::Accelerated;
  if (v == "sdl-software") return RendererRequest::SdlSoftware;
  return RendererRequest::Automatic;
}

bool IsSoftwareGl(std::string_view gl_renderer) {
  const std::string name = AsciiLowered(gl_renderer);
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
    if (name.find(cpu) != std::string::npos) return true;
  return false;
}

bool HasGraphicsDevice(const std::filesystem::path& dri_folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dri_folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("card", 0) == 0 || name.rfind("renderD", 0) == 0) return true;
  }
  return false;
}

SDL_Renderer* ChooseRenderer(SDL_Window* window) {
  const char* asked = SDL_getenv("REALM_RENDERER");
  const RendererRequest request = RendererRequestFrom(asked ? asked : "");
  // A driver named in SDL's own variable is the player's choice too: taken as it comes.
  const bool driver_named = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  const bool try_card = request == RendererRequest::Accelerated || driver_named ||
                        (request == RendererRequest::Automatic && MayHaveGraphicsCard());
  if (try_card) {
    SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (accelerated && (request == RendererRequest::Accelerated || driver_named || !OnSoftwareGl(accelerated)))
      return accelerated;
    if (accelerated) SDL_DestroyRenderer(accelerated);
  }
  // The window's own pixels, shown through the X server's shared memory; without this hint
  // SDL would first open an OpenGL test window to decide how to show them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (request == RendererRequest::SdlSoftware)
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
  return nullptr;
}

}  // namespace platform::sdl
