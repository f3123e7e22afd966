#pragma once
// Shared between the SDL drawing service and the SDL window (both *_sdl.cpp): the window and
// renderer they use together. Names SDL types only by forward declaration.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/gfx.h"
#include "platform/window.h"
#include "platform/window_sdl.h"

struct SDL_Window;
struct SDL_Renderer;

namespace platform::sdl {

// Owns the SDL window and renderer; the last owner closes them and the video subsystem.
struct Context {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  int logical_width = 800;
  int logical_height = 600;
  ~Context();
};

// Which renderer the player asked for in REALM_RENDERER: "software", "accelerated" (the
// graphics card's, through SDL), anything else or nothing lets the game choose.
enum class RendererRequest { Automatic, Software, Accelerated };
RendererRequest RendererRequestFrom(std::string_view value);

// Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU,
// where SDL's own software renderer draws the game several times faster.
bool IsSoftwareGl(std::string_view gl_renderer);

// Whether a folder of device nodes (Linux's /dev/dri) holds a graphics card's node.
bool HasGraphicsDevice(const std::filesystem::path& dri_folder);

// The window's renderer, with render targets: the accelerated one, unless REALM_RENDERER asks
// for software, the machine shows no graphics card, or the accelerated one turns out to be
// OpenGL on a software rasteriser (then SDL's software renderer). Null when none can be made.
SDL_Renderer* CreateRenderer(SDL_Window* window);

// The drawing service over a context's renderer.
std::unique_ptr<Gfx> MakeGfx(std::shared_ptr<Context> context, const DisplayOptions& options);
// The input service over a context's window.
std::unique_ptr<Window> MakeWindow(std::shared_ptr<Context> context);

}  // namespace platform::sdl
