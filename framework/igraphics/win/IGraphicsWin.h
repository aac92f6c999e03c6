// The editor's Windows window layer: a child window of the host's window, drawn with
// OpenGL 2 through WGL. The composed frame is uploaded into one texture (only the part that
// changed) and shown as a textured quad at 1:1 pixels. A window timer gives the display
// ticks at the context's frame rate; mouse messages drive the controls. Every method runs on
// the thread that owns the host's window (the host's user-interface thread).
#pragma once

#include <functional>

#include "GLFrame.h"
#include "IGraphics.h"

// The display scale of a window: its DPI divided by 96, from GetDpiForWindow when user32
// has it, else 1.0. Defined with the plug-in.
float ScaleForWindow(HWND hWnd);

namespace iplug::igraphics
{
class IGraphicsWin : public IGraphics
{
public:
  IGraphicsWin(IGEditorDelegate& dlg, int width, int height, int fps, float scale);
  ~IGraphicsWin() override;

  // `parent` is the host's HWND. Makes the child window and its OpenGL context, sets the
  // screen scale to the whole part of ScaleForWindow for the host's window, lays the
  // editor out and registers the window for touch input when multi-touch is on. Without a
  // parent it only lays out (offscreen). Returns the child window.
  void* OpenWindow(void* parent) override;
  void CloseWindow() override;
  // True when the digitizer reports multi-input.
  bool SupportsMultiTouch() const override;

  // One display tick: takes a changed screen scale (unless the mouse is captured), composes
  // what is dirty and shows it. The window timer calls it; tests may call it directly.
  void OnDisplayTick();
  // The screen scale the host reports for its window (its content scale factor): taken at
  // once; the display ticks go on following ScaleForWindow, which on Windows gives the same
  // scale for the same window.
  void SetHostScreenScale(float scale);
  // Told the window's new pixel size whenever it changes, so the host can follow.
  std::function<void(int windowWidth, int windowHeight)> mWindowResizedFunc;
  // Called after every display tick of the window timer.
  std::function<void()> mDisplayTickFunc;

  HWND GetWindow() const { return mWnd; }

protected:
  void PlatformResize() override;

private:
  static LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
  void Present(const PixelRect& changed);

  HWND mWnd = nullptr;
  HDC mDC = nullptr;
  HGLRC mContext = nullptr;
  GLFrame mGLFrame;
  bool mNeedsPresent = false;
  bool mMouseCaptured = false;
  bool mTrackingLeave = false;
  float mLastX = 0.f; // unscaled pixels, last pointer position while captured
  float mLastY = 0.f;
};
} // namespace iplug::igraphics
