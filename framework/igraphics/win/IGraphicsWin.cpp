// Windows child window with a WGL (OpenGL 2) context: window class and creation inside the
// host's window, the display timer, mouse messages to the controls, the resize cursor over
// the grip, touch registration, and presenting the composed frame through one texture drawn
// as a quad (GLFrame).
#include "IGraphicsWin.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>

#include "IGEditorDelegate.h"

namespace iplug::igraphics
{
namespace
{
// The only timer this window sets; WM_TIMER compares against it so other timer messages fall
// through to the default handling.
constexpr UINT_PTR kDisplayTimerId = 1;

// The module this code lives in: the window class belongs to it, so the classes of two
// plug-in modules loaded in one host never clash.
HINSTANCE CodeModule()
{
  HMODULE module = nullptr;
  // The address of a function in this code resolves to the plug-in module rather than the host
  // program, and the unchanged-refcount flag means no matching FreeLibrary is owed.
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&CodeModule), &module);
  return module;
}

// The window class is registered while at least one editor window of the module exists.
std::mutex gClassMutex;
// The number of live editor windows holding the class; the name is built once per registration
// from the module handle.
int gClassUsers = 0;
wchar_t gClassName[64] = L"";

bool AcquireWindowClass(WNDPROC proc)
{
  std::lock_guard<std::mutex> lock(gClassMutex);
  // Only the first user registers the class. If registration fails the count stays 0, so the next
  // window tries again.
  if (gClassUsers == 0)
  {
    const HINSTANCE module = CodeModule();
    std::swprintf(gClassName, std::size(gClassName), L"IGraphicsWin_%p", static_cast<void*>(module));
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive. CS_OWNDC gives the window a private device
    // context that stays valid after GetDC, which mDC and the OpenGL context rely on between
    // calls.
    wc.style = CS_DBLCLKS | CS_OWNDC;
    wc.lpfnWndProc = proc;
    wc.hInstance = module;
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = gClassName;
    if (RegisterClassExW(&wc) == 0)
      return false;
  }
  ++gClassUsers;
  return true;
}

void ReleaseWindowClass()
{
  std::lock_guard<std::mutex> lock(gClassMutex);
  // An extra release at zero is ignored; the last user unregisters the class.
  if (gClassUsers > 0 && --gClassUsers == 0)
    UnregisterClassW(gClassName, CodeModule());
}
} // namespace

IGraphicsWin::IGraphicsWin(IGEditorDelegate& dlg, int width, int height, int fps, float scale)
  : IGraphics(dlg, width, height, fps, scale)
{
}

IGraphicsWin::~IGraphicsWin()
{
  // Closing here releases the timer, the OpenGL context, the window and the class reference when
  // the object goes away with its window still open.
  CloseWindow();
}

bool IGraphicsWin::SupportsMultiTouch() const
{
  return (GetSystemMetrics(SM_DIGITIZER) & NID_MULTI_INPUT) != 0;
}

void* IGraphicsWin::OpenWindow(void* parent)
{
  // Without a host window only the layout is done.
  if (parent == nullptr)
    return IGraphics::OpenWindow(nullptr);
  // A second open returns the existing window instead of making another.
  if (mWnd != nullptr)
    return mWnd;

  const HWND parentWnd = static_cast<HWND>(parent);
  // Only whole scales are used at open: 1.5 (144 DPI) gives 1, 2.25 gives 2, and 0.75 is raised to
  // 1.
  SetScreenScale(std::max(1.f, std::floor(ScaleForWindow(parentWnd))));

  if (!AcquireWindowClass(&IGraphicsWin::WndProc))
    return IGraphics::OpenWindow(nullptr);
  // `this` travels as the creation parameter; WndProc stores it on WM_NCCREATE.
  mWnd = CreateWindowExW(0, gClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, 0,
                         WindowWidth(), WindowHeight(), parentWnd, nullptr, CodeModule(), this);
  if (mWnd == nullptr)
  {
    // Gives back the class reference taken above, since no window will hold it.
    ReleaseWindowClass();
    return IGraphics::OpenWindow(nullptr);
  }

  mDC = GetDC(mWnd);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof(pfd);
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  pfd.cColorBits = 32;
  pfd.cAlphaBits = 8;
  pfd.iLayerType = PFD_MAIN_PLANE;
  // If no pixel format fits or it cannot be set, mContext stays null: the window still works for
  // input but Present shows nothing.
  const int format = ChoosePixelFormat(mDC, &pfd);
  if (format != 0 && SetPixelFormat(mDC, format, &pfd))
    mContext = wglCreateContext(mDC);

  IGraphics::OpenWindow(parent);
  if (MultiTouchEnabled())
    RegisterTouchWindow(mWnd, 0);
  // Marking everything dirty and a present pending makes the first tick compose and show the whole
  // editor.
  SetAllControlsDirty();
  mNeedsPresent = true;
  // The interval is 1000 / fps milliseconds: 60 fps gives 16 ms, an fps of 0 counts as 1 (1000
  // ms), and above 1000 fps the 0 result is raised to 1 ms.
  SetTimer(mWnd, kDisplayTimerId, static_cast<UINT>(std::max(1, 1000 / std::max(1, FPS()))), nullptr);
  return mWnd;
}

void IGraphicsWin::CloseWindow()
{
  // Without a window there is nothing to undo, so closing twice, or destroying after an explicit
  // close, does nothing.
  if (mWnd == nullptr)
    return;
  KillTimer(mWnd, kDisplayTimerId);
  if (mContext != nullptr)
  {
    // The frame's texture belongs to this context, so it is made current while the texture is
    // released.
    wglMakeCurrent(mDC, mContext);
    mGLFrame.Release();
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(mContext);
  }
  if (mMouseCaptured)
    ReleaseCapture();
  ReleaseDC(mWnd, mDC);
  // Clearing the stored pointer first sends the messages raised during DestroyWindow to the
  // default handler instead of this object.
  SetWindowLongPtrW(mWnd, GWLP_USERDATA, 0);
  DestroyWindow(mWnd);
  ReleaseWindowClass();
  // Resetting the handles and mouse state lets OpenWindow make a fresh window later.
  mWnd = nullptr;
  mDC = nullptr;
  mContext = nullptr;
  mMouseCaptured = false;
  mTrackingLeave = false;
}

LRESULT CALLBACK IGraphicsWin::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
  if (msg == WM_NCCREATE)
  {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    // WM_NCCREATE comes before most creation messages; anything earlier finds no pointer and goes
    // to the default handler.
    SetWindowLongPtrW(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* graphics = reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrW(hWnd, GWLP_USERDATA));
  // mWnd is assigned only when CreateWindowExW returns, so messages sent during creation also get
  // default handling.
  if (graphics == nullptr || graphics->mWnd != hWnd)
    return DefWindowProcW(hWnd, msg, wParam, lParam);
  return graphics->HandleMessage(msg, wParam, lParam);
}

LRESULT IGraphicsWin::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
  // Client pixels become unscaled editor pixels, e.g. x = 300 at total scale 2 gives 150; only the
  // mouse cases use these values.
  const float s = GetTotalScale();
  const float x = static_cast<float>(GET_X_LPARAM(lParam)) / s;
  const float y = static_cast<float>(GET_Y_LPARAM(lParam)) / s;
  switch (msg)
  {
    case WM_TIMER:
      if (wParam == kDisplayTimerId)
      {
        OnDisplayTick();
        if (mDisplayTickFunc)
          mDisplayTickFunc();
        return 0;
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // Capture keeps drag messages coming when the pointer leaves the window, and a double-click
      // is handled as one more press of the left button.
      SetFocus(mWnd);
      SetCapture(mWnd);
      mMouseCaptured = true;
      mLastX = x;
      mLastY = y;
      OnMouseDown(x, y, {true, false});
      return 0;
    case WM_MOUSEMOVE:
      if (mMouseCaptured)
      {
        // The delta is taken against the last point, both in the scale in effect when the message
        // arrived.
        OnMouseDrag(x, y, x - mLastX, y - mLastY, {true, false});
        // The scale may have changed (the grip): keep the last point in the new units.
        mLastX = static_cast<float>(GET_X_LPARAM(lParam)) / GetTotalScale();
        mLastY = static_cast<float>(GET_Y_LPARAM(lParam)) / GetTotalScale();
      }
      else
      {
        // TrackMouseEvent reports one WM_MOUSELEAVE per request, so it is armed again only after
        // that leave has arrived.
        if (!mTrackingLeave)
        {
          TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, mWnd, 0};
          mTrackingLeave = TrackMouseEvent(&track) != 0;
        }
        OnMouseOver(x, y, {});
      }
      return 0;
    case WM_LBUTTONUP:
      // Only a release that ends a captured press reaches the controls.
      if (mMouseCaptured)
      {
        mMouseCaptured = false;
        ReleaseCapture();
        OnMouseUp(x, y, {});
      }
      return 0;
    case WM_CAPTURECHANGED:
      // When capture is taken away elsewhere the drag ends without OnMouseUp.
      mMouseCaptured = false;
      return 0;
    case WM_MOUSELEAVE:
      mTrackingLeave = false;
      // Leaving the window during a drag is not reported as the pointer going out.
      if (!mMouseCaptured)
        OnMouseOut();
      return 0;
    case WM_SETCURSOR:
      // Only the client area gets the grip's cursor; returning TRUE keeps the default handling
      // from resetting it to the class arrow.
      if (LOWORD(lParam) == HTCLIENT)
      {
        SetCursor(LoadCursor(nullptr, WantsResizeCursor() ? IDC_SIZENWSE : IDC_ARROW));
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      // Claiming the erase stops GDI from painting the background over the OpenGL frame.
      return 1;
    case WM_PAINT:
    {
      PAINTSTRUCT ps;
      // BeginPaint/EndPaint validate the region so the message is not sent again; the pending flag
      // then makes Present run even when Draw found nothing dirty.
      BeginPaint(mWnd, &ps);
      EndPaint(mWnd, &ps);
      mNeedsPresent = true;
      Present(Draw());
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(mWnd, msg, wParam, lParam);
}

void IGraphicsWin::OnDisplayTick()
{
  if (mWnd == nullptr)
    return;
  // The scale is held while dragging so drag positions stay in one set of units; a changed scale
  // is taken on the first tick after release.
  if (!mMouseCaptured)
    SetScreenScale(ScaleForWindow(mWnd));
  const PixelRect changed = Draw();
  // A tick presents when something was redrawn or a present is pending after paint or resize.
  if (!changed.Empty() || mNeedsPresent)
    Present(changed);
}

void IGraphicsWin::SetHostScreenScale(float scale)
{
  // Zero, negative, NaN and infinite scales are ignored.
  if (scale > 0.f && std::isfinite(scale))
    SetScreenScale(scale);
}

void IGraphicsWin::Present(const PixelRect& changed)
{
  // When the context is missing or cannot be made current, the present stays pending and the next
  // tick tries again.
  if (mContext == nullptr || !wglMakeCurrent(mDC, mContext))
    return;
  mGLFrame.Present(GetFrame(), changed);
  SwapBuffers(mDC);
  mNeedsPresent = false;
}

void IGraphicsWin::PlatformResize()
{
  if (mWnd != nullptr)
  {
    // Only the size changes; the position and Z order are kept.
    SetWindowPos(mWnd, nullptr, 0, 0, WindowWidth(), WindowHeight(),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    mNeedsPresent = true;
  }
  // The host is told even without a window, e.g. after an offscreen layout.
  if (mWindowResizedFunc)
    mWindowResizedFunc(WindowWidth(), WindowHeight());
}
} // namespace iplug::igraphics
