// The editor's Linux window layer: an X11 child window of the host's window, drawn with
// OpenGL 2 through GLX. The composed frame is uploaded into one texture (only the part that
// changed) and shown as a textured quad at 1:1 pixels. The layer has no thread or timer of
// its own: the host's run loop calls ProcessEvents when the X connection is readable and
// OnDisplayTick at the frame rate. Every method runs on the host's user-interface thread.
#pragma once

#include <functional>

#include "GLFrame.h"
#include "IGraphics.h"

typedef struct _XDisplay Display;

// The display scale for a window: the X server's Xft.dpi resource divided by 96; 1.0 when
// the resource is missing or not a positive number. Defined with the plug-in.
float ScaleForWindow(Display* display, unsigned long window);

namespace iplug::igraphics
{
class IGraphicsLinux : public IGraphics
{
public:
  IGraphicsLinux(IGEditorDelegate& dlg, int width, int height, int fps, float scale);
  ~IGraphicsLinux() override;

  // `parent` is the host's X11 window id. Opens an X connection of the editor's own, makes
  // the child window and its GLX context, sets the screen scale to the whole part of
  // ScaleForWindow for the host's window and lays the editor out. Without a parent it only
  // lays out (offscreen).
  void* OpenWindow(void* parent) override;
  void CloseWindow() override;

  // The X connection's file descriptor for the host's run loop; -1 without a window.
  int GetConnectionFD() const;
  // Handles every pending X event: mouse input to the controls, exposure.
  void ProcessEvents();
  // One display tick: takes a changed screen scale (unless the mouse is captured), composes
  // what is dirty and shows it.
  void OnDisplayTick();
  // The screen scale the host reports for its window (its content scale factor). Once set it
  // takes the place of ScaleForWindow.
  void SetHostScreenScale(float scale);
  // Told the window's new pixel size whenever it changes, so the host can follow.
  std::function<void(int windowWidth, int windowHeight)> mWindowResizedFunc;

  Display* GetDisplay() const { return mDisplay; }
  unsigned long GetWindow() const { return mWindow; }

protected:
  void PlatformResize() override;

private:
  void Present(const PixelRect& changed);
  void UpdateCursor();

  Display* mDisplay = nullptr;
  unsigned long mWindow = 0;
  unsigned long mColormap = 0;
  unsigned long mResizeCursor = 0;
  void* mContext = nullptr; // GLXContext
  GLFrame mGLFrame;
  float mHostScreenScale = 0.f; // 0: none reported
  bool mNeedsPresent = false;
  bool mMouseCaptured = false;
  bool mShowsResizeCursor = false;
  float mLastX = 0.f; // unscaled pixels, last pointer position while captured
  float mLastY = 0.f;
};
} // namespace iplug::igraphics
