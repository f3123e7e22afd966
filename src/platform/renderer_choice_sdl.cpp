// Who draws the window: the graphics card through SDL's renderer where there is one, the game
// itself on the CPU where the renderer (OpenGL, or Direct3D on Windows) would only run there too.
#ifdef _WIN32
// Before SDL, whose own declarations of these interfaces are only names.
#include <d3d11.h>
#include <d3d9.h>
#include <dxgi.h>
#endif
#include <SDL.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/gfx_sdl_internal.h"
#include "platform/program_arguments.h"
#include "platform/text.h"

namespace platform::sdl {

namespace {

// The GL_RENDERER and GL_VENDOR strings of the current OpenGL context; none without one.
std::vector<std::string> CurrentGlNames() {
  using GetString = const unsigned char*(SDLCALL*)(unsigned int);
  constexpr unsigned int kGlVendor = 0x1F00, kGlRenderer = 0x1F01;
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  std::vector<std::string> names;
  for (unsigned int which : {kGlRenderer, kGlVendor}) {
    const unsigned char* name = get ? get(which) : nullptr;
    if (name) names.emplace_back(reinterpret_cast<const char*>(name));
  }
  return names;
}

#ifdef _WIN32
// The Direct3D 9 adapter's description and its driver's file name.
std::vector<std::string> Direct3D9Names(SDL_Renderer* renderer) {
  IDirect3DDevice9* device = SDL_RenderGetD3D9Device(renderer);
  if (!device) return {};
  std::vector<std::string> names;
  IDirect3D9* d3d = nullptr;
  D3DDEVICE_CREATION_PARAMETERS created{};
  D3DADAPTER_IDENTIFIER9 adapter{};
  if (SUCCEEDED(device->GetDirect3D(&d3d)) && SUCCEEDED(device->GetCreationParameters(&created)) &&
      SUCCEEDED(d3d->GetAdapterIdentifier(created.AdapterOrdinal, 0, &adapter)))
    names = {adapter.Description, adapter.Driver};
  if (d3d) d3d->Release();
  device->Release();
  return names;
}

// The Direct3D 11 device's adapter description.
std::vector<std::string> Direct3D11Names(SDL_Renderer* renderer) {
  ID3D11Device* device = SDL_RenderGetD3D11Device(renderer);
  if (!device) return {};
  std::vector<std::string> names;
  IDXGIDevice* dxgi = nullptr;
  IDXGIAdapter* adapter = nullptr;
  DXGI_ADAPTER_DESC desc{};
  if (SUCCEEDED(device->QueryInterface(__uuidof(IDXGIDevice), reinterpret_cast<void**>(&dxgi))) &&
      SUCCEEDED(dxgi->GetAdapter(&adapter)) && SUCCEEDED(adapter->GetDesc(&desc)))
    names = {Utf8FromWide(desc.Description)};
  if (adapter) adapter->Release();
  if (dxgi) dxgi->Release();
  device->Release();
  return names;
}
#endif

// What the renderer tells of the device that draws for it: the OpenGL renderer and vendor, or
// on Windows the Direct3D adapter and its driver.
std::vector<std::string> DrawingDeviceNames(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
  const std::string name = AsciiLowered(info.name);
  if (name.rfind("opengl", 0) == 0) return CurrentGlNames();
#ifdef _WIN32
  if (name == "direct3d") return Direct3D9Names(renderer);
  if (name == "direct3d11") return Direct3D11Names(renderer);
#endif
  return {};
}

// A renderer that draws on the CPU (a machine or virtual machine without a graphics card, a
// remote desktop, Direct3D translated to OpenGL on one).
bool OnSoftwareRasteriser(SDL_Renderer* renderer) {
  for (const std::string& name : DrawingDeviceNames(renderer))
    if (IsSoftwareRasteriser(name)) return true;
  return false;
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

// SDL's accelerated renderer. On Windows OpenGL is tried first unless the player named a driver:
// its names are the drawing device's own, while a Direct3D adapter's may be made up (Wine
// reports a well-known graphics card for Direct3D it runs on the host's OpenGL, on a software
// rasteriser too), so only OpenGL tells whether the card draws.
SDL_Renderer* CreateAccelerated(SDL_Window* window, bool driver_named) {
  constexpr Uint32 kFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
#ifdef _WIN32
  for (int i = 0; !driver_named && i < SDL_GetNumRenderDrivers(); ++i) {
    SDL_RendererInfo info{};
    if (SDL_GetRenderDriverInfo(i, &info) != 0 || !info.name || std::string_view(info.name) != "opengl") continue;
    if (SDL_Renderer* opengl = SDL_CreateRenderer(window, i, kFlags)) return opengl;
  }
#else
  (void)driver_named;
#endif
  return SDL_CreateRenderer(window, -1, kFlags);
}

}  // namespace

RendererRequest RendererRequestFrom(std::string_view value) {
  const std::string v = AsciiLowered(value);
  if (v == "software" || v == "cpu") return RendererRequest::Software;
  if (v == "accelerated" || v == "gpu" || v == "hardware") return RendererRequest::Accelerated;
  if (v == "sdl-software") return RendererRequest::SdlSoftware;
  return RendererRequest::Automatic;
}

bool IsSoftwareRasteriser(std::string_view device_name) {
  const std::string name = AsciiLowered(device_name);
  for (std::string_view cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe",
                               "microsoft basic render driver", "microsoft basic display adapter", "gdi generic"})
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
    SDL_Renderer* accelerated = CreateAccelerated(window, driver_named);
    if (accelerated && (request == RendererRequest::Accelerated || driver_named || !OnSoftwareRasteriser(accelerated)))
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
