// X11 window with a GLX (OpenGL 2) context: window creation inside the host's window, mouse
// events to the controls, the resize cursor over the grip, and presenting the composed frame
// (GLFrame) with the context current.
#include "IGraphicsLinux.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <thread>

#include "IGEditorDelegate.h"

// Xlib's macros (Bool, None, ...) come after every framework header.
#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/cursorfont.h>

namespace iplug::igraphics
{
namespace
{
// One first attempt and up to two retries, 5 ms apart.
constexpr int kOpenDisplayAttempts = 3;
}

IGraphicsLinux::IGraphicsLinux(IGEditorDelegate& dlg, int width, int height, int fps, float scale)
  : IGraphics(dlg, width, height, fps, scale)
{
}

IGraphicsLinux::~IGraphicsLinux()
{
  CloseWindow();
}

void* IGraphicsLinux::OpenWindow(void* parent)
{
  // Without a parent the editor is only laid out offscreen.
  if (parent == nullptr)
    return IGraphics::OpenWindow(nullptr);
  // An open window is returned as is, without a second layout.
  if (mWindow != 0)
    return reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow));

  // A server that is busy closing other connections may refuse one for a moment.
  mDisplay = XOpenDisplay(nullptr);
  for (int attempt = 1; attempt < kOpenDisplayAttempts && mDisplay == nullptr; ++attempt)
  {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    mDisplay = XOpenDisplay(nullptr);
  }
  // Each failure before the window exists falls back to an offscreen layout and returns null.
  if (mDisplay == nullptr)
    return IGraphics::OpenWindow(nullptr);
  const Window parentWindow = static_cast<Window>(reinterpret_cast<std::uintptr_t>(parent));
  // Set before the window is made so it opens at the right pixel size. A host-reported scale wins;
  // otherwise the whole part of the server's scale, at least 1: 1.5 gives 1, 2.25 gives 2.
  if (mHostScreenScale > 0.f)
    SetScreenScale(mHostScreenScale);
  else
    SetScreenScale(std::max(1.f, std::floor(ScaleForWindow(mDisplay, parentWindow))));

  int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
  XVisualInfo* visual = glXChooseVisual(mDisplay, DefaultScreen(mDisplay), attributes);
  if (visual == nullptr)
  {
    XCloseDisplay(mDisplay);
    mDisplay = nullptr;
    return IGraphics::OpenWindow(nullptr);
  }
  mColormap = XCreateColormap(mDisplay, RootWindow(mDisplay, visual->screen), visual->visual, AllocNone);
  XSetWindowAttributes swa{};
  swa.colormap = mColormap;
  swa.border_pixel = 0;
  swa.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                   LeaveWindowMask | StructureNotifyMask;
  mWindow = XCreateWindow(mDisplay, parentWindow, 0, 0, static_cast<unsigned>(WindowWidth()),
                          static_cast<unsigned>(WindowHeight()), 0, visual->depth, InputOutput, visual->visual,
                          CWColormap | CWBorderPixel | CWEventMask, &swa);
  // A direct-rendering context; the visual is needed only until here.
  mContext = glXCreateContext(mDisplay, visual, nullptr, True);
  XFree(visual);
  XMapWindow(mDisplay, mWindow);
  XFlush(mDisplay);

  // Layout runs once the window exists; the full frame is then drawn and presented on the next
  // display tick.
  IGraphics::OpenWindow(parent);
  SetAllControlsDirty();
  mNeedsPresent = true;
  return reinterpret_cast<void*>(static_cast<std::uintptr_t>(mWindow));
}

void IGraphicsLinux::CloseWindow()
{
  // Also run by the destructor; without a display there is nothing to release.
  if (mDisplay == nullptr)
    return;
  if (mContext != nullptr)
  {
    // The context is made current so the GL frame can release its GL objects before the context is
    // destroyed.
    glXMakeCurrent(mDisplay, mWindow, static_cast<GLXContext>(mContext));
    mGLFrame.Release();
    glXMakeCurrent(mDisplay, None, nullptr);
    glXDestroyContext(mDisplay, static_cast<GLXContext>(mContext));
  }
  if (mWindow != 0)
    XDestroyWindow(mDisplay, mWindow);
  if (mColormap != 0)
    XFreeColormap(mDisplay, mColormap);
  if (mResizeCursor != 0)
    XFreeCursor(mDisplay, mResizeCursor);
  XCloseDisplay(mDisplay);
  // Handles are reset so the window can be opened again.
  mDisplay = nullptr;
  mWindow = 0;
  mColormap = 0;
  mResizeCursor = 0;
  mContext = nullptr;
}

int IGraphicsLinux::GetConnectionFD() const
{
  return mDisplay ? ConnectionNumber(mDisplay) : -1;
}

void IGraphicsLinux::ProcessEvents()
{
  if (mDisplay == nullptr)
    return;
  // mDisplay is tested on every pass in case handling an event closed the window.
  while (mDisplay != nullptr && XPending(mDisplay) > 0)
  {
    XEvent e;
    XNextEvent(mDisplay, &e);
    // Event coordinates are device pixels; dividing by the total scale gives unscaled ones.
    const float s = GetTotalScale();
    const IMouseMod mod{mMouseCaptured, false};
    switch (e.type)
    {
      case ButtonPress:
        // Only the left button is handled; the press point becomes the start of the drag.
        if (e.xbutton.button == Button1)
        {
          mMouseCaptured = true;
          mLastX = e.xbutton.x / s;
          mLastY = e.xbutton.y / s;
          OnMouseDown(mLastX, mLastY, {true, false});
        }
        break;
      case MotionNotify:
      {
        const float x = e.xmotion.x / s;
        const float y = e.xmotion.y / s;
        if (mMouseCaptured)
        {
          // The drag delta is measured from the last point, in the scale in force before the
          // control ran.
          OnMouseDrag(x, y, x - mLastX, y - mLastY, mod);
          // The scale may have changed (the grip): keep the last point in the new units.
          mLastX = e.xmotion.x / GetTotalScale();
          mLastY = e.xmotion.y / GetTotalScale();
        }
        else
          OnMouseOver(x, y, mod);
        break;
      }
      case ButtonRelease:
        if (e.xbutton.button == Button1 && mMouseCaptured)
        {
          mMouseCaptured = false;
          OnMouseUp(e.xbutton.x / s, e.xbutton.y / s, {});
        }
        break;
      // Leaving the window during a drag keeps the hover state until release.
      case LeaveNotify:
        if (!mMouseCaptured)
          OnMouseOut();
        break;
      case Expose:
        // An exposed window is presented again on the next tick even when nothing is dirty.
        mNeedsPresent = true;
        break;
      default:
        break;
    }
  }
  UpdateCursor();
}

void IGraphicsLinux::SetHostScreenScale(float scale)
{
  if (!(scale > 0.f) || !std::isfinite(scale))
    return;
  mHostScreenScale = scale;
  SetScreenScale(scale);
}

void IGraphicsLinux::UpdateCursor()
{
  const bool wants = WantsResizeCursor();
  // The cursor is changed only when the wanted state flips; the X cursor is made once and freed in
  // CloseWindow.
  if (mDisplay == nullptr || wants == mShowsResizeCursor)
    return;
  mShowsResizeCursor = wants;
  if (wants)
  {
    if (mResizeCursor == 0)
      mResizeCursor = XCreateFontCursor(mDisplay, XC_bottom_right_corner);
    XDefineCursor(mDisplay, mWindow, mResizeCursor);
  }
  else
    XUndefineCursor(mDisplay, mWindow);
  XFlush(mDisplay);
}

void IGraphicsLinux::OnDisplayTick()
{
  if (mDisplay == nullptr)
    return;
  // Without a host-reported scale the server's scale is read every tick, but not while the mouse
  // is captured.
  if (!mMouseCaptured && !(mHostScreenScale > 0.f))
    SetScreenScale(ScaleForWindow(mDisplay, mWindow));
  const PixelRect changed = Draw();
  // Presenting happens when something was drawn or the window was exposed, resized or just opened.
  if (!changed.Empty() || mNeedsPresent)
    Present(changed);
}

void IGraphicsLinux::Present(const PixelRect& changed)
{
  if (mContext == nullptr)
    return;
  glXMakeCurrent(mDisplay, mWindow, static_cast<GLXContext>(mContext));
  // Only the changed rectangle is passed on with the frame.
  mGLFrame.Present(GetFrame(), changed);
  glXSwapBuffers(mDisplay, mWindow);
  mNeedsPresent = false;
}

void IGraphicsLinux::PlatformResize()
{
  if (mDisplay != nullptr && mWindow != 0)
  {
    XResizeWindow(mDisplay, mWindow, static_cast<unsigned>(WindowWidth()), static_cast<unsigned>(WindowHeight()));
    XFlush(mDisplay);
    mNeedsPresent = true;
  }
  // The host hears the new device-pixel size even when no window is open.
  if (mWindowResizedFunc)
    mWindowResizedFunc(WindowWidth(), WindowHeight());
}
} // namespace iplug::igraphics
