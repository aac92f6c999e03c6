// Pelmor's editor: graphics factory, layout and the display scale of a window: on Windows
// the window's DPI from user32's GetDpiForWindow, on Linux the X server's Xft.dpi resource.
#include "PelmorEditor.h"

#include <charconv>
#include <cstring>
#include <string_view>

#include "IPlugPlatform.h"
#include "PelmorConfig.h"

#ifdef _WIN32
#include <atomic>

#include "igraphics/win/IGraphicsWin.h"
using PlatformGraphics = iplug::igraphics::IGraphicsWin;
#else
#include "igraphics/IGraphicsLinux.h"
using PlatformGraphics = iplug::igraphics::IGraphicsLinux;

// Xlib's macros (Bool, None, ...) come after every framework header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

using namespace iplug::igraphics;

namespace
{
constexpr int kEditorFPS = 60;
constexpr float kGripSize = 20.f; // unscaled pixels
constexpr IColor kGripColor{10, 0, 0, 0};
constexpr IColor kGripMouseOverColor{255, 0, 0, 0};
constexpr IColor kGripDragColor{255, 0, 0, 0};
constexpr float kBaseDpi = 96.f;
} // namespace

IGraphics* CreateGraphics(IGEditorDelegate& plugin)
{
  constexpr iplug::PluginConfig kConfig = MakePelmorConfig();
  auto* graphics = new PlatformGraphics(plugin, kConfig.DefaultWidth, kConfig.DefaultHeight, kEditorFPS, 1.f);
  graphics->mModuleInstance = gModuleInstance;
  return graphics;
}

void LayoutEditor(IGraphics* pGraphics)
{
  IGraphics& g = *pGraphics;
  g.AttachCornerResizer(EUIResizerMode::Scale, false, kGripColor, kGripMouseOverColor, kGripDragColor, kGripSize);
  g.AttachBackground("BG.png");
  g.EnableMouseOver(true);
  g.EnableMultiTouch(true);
  g.AttachBubbleControl(kDefaultText);
  g.LoadFont("Roboto-Regular", "Roboto-Regular.ttf");
  for (const EditorControlSpec& c : kEditorControls)
  {
    const IBitmap bitmap = g.LoadBitmap(c.Image, c.Frames, false, 0);
    const auto x = static_cast<float>(c.X);
    const auto y = static_cast<float>(c.Y);
    if (c.Kind == EditorControlKind::kKnob)
      g.AttachControl(new IBKnobControl(x, y, bitmap, c.Param, EDirection::Vertical, kKnobGearing), kNoTag, "");
    else
      g.AttachControl(new IBSwitchControl(x, y, bitmap, c.Param), kNoTag, "");
  }
}

#ifdef _WIN32
namespace
{
using GetDpiForWindowProc = UINT(WINAPI*)(HWND);
// GetDpiForWindow, looked up once it exists (Windows 10 1607 and later) and kept for the
// life of the module; every editor of every instance shares it.
std::atomic<GetDpiForWindowProc> gGetDpiForWindow{nullptr};
} // namespace

float ScaleForDpi(unsigned dpi)
{
  // 0 is no answer (an invalid window): the editor needs a positive scale.
  if (dpi == 96 || dpi == 0)
    return 1.f;
  return static_cast<float>(dpi) / kBaseDpi;
}

float ScaleForWindow(HWND hWnd)
{
  GetDpiForWindowProc getDpiForWindow = gGetDpiForWindow.load(std::memory_order_acquire);
  if (getDpiForWindow == nullptr)
  {
    // Without the function the lookup is tried again on the next call.
    if (HMODULE user32 = LoadLibraryA("user32.dll"))
    {
      const FARPROC proc = GetProcAddress(user32, "GetDpiForWindow");
      getDpiForWindow = reinterpret_cast<GetDpiForWindowProc>(reinterpret_cast<void (*)()>(proc));
      gGetDpiForWindow.store(getDpiForWindow, std::memory_order_release);
    }
  }
  if (getDpiForWindow == nullptr)
    return 1.f;
  return ScaleForDpi(getDpiForWindow(hWnd));
}
#else
float ScaleForWindow(Display* display, unsigned long)
{
  // Xft.dpi lives in the resource database on the root window (per display, not per window).
  if (display == nullptr)
    return 1.f;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, 0, 1 << 16, False, XA_STRING,
                         &type, &format, &count, &remaining, &data) != Success ||
      data == nullptr)
    return 1.f;
  const std::string_view resources(reinterpret_cast<const char*>(data), count);
  float dpi = 0.f;
  constexpr std::string_view kKey = "Xft.dpi:";
  for (std::size_t pos = 0; pos < resources.size();)
  {
    const std::size_t end = std::min(resources.find('\n', pos), resources.size());
    std::string_view line = resources.substr(pos, end - pos);
    if (line.starts_with(kKey))
    {
      line.remove_prefix(kKey.size());
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
      std::from_chars(line.data(), line.data() + line.size(), dpi);
    }
    pos = end + 1;
  }
  XFree(data);
  // No setting, or one that is not a positive number, reads as 96 DPI.
  if (!(dpi > 0.f) || dpi == kBaseDpi)
    return 1.f;
  return dpi / kBaseDpi;
}
#endif
