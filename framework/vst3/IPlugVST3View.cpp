// The VST3 editor view. On Linux: the editor's X11 window inside the host's, driven by the
// host's run loop (X events on the connection's descriptor, display ticks, the idle timer).
// On Windows: the editor's child window inside the host's HWND; the window has its own
// display timer and the idle timer is a thread timer, so no run loop is involved.
#include "IPlugVST3View.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "IPlugVST3.h"
#ifdef _WIN32
#include "igraphics/win/IGraphicsWin.h"
#else
#include "igraphics/IGraphicsLinux.h"
#endif

using namespace Steinberg;

namespace iplug
{
namespace
{
// Create compares against this name exactly and with case, so any other name gets null.
constexpr const char* kEditorViewName = "editor";
// Used when the editor reports no positive frame rate; 1000 / 60 gives a 16 ms display interval by
// integer division.
constexpr int kDefaultFPS = 60;

#ifdef _WIN32
using PlatformGraphics = igraphics::IGraphicsWin;
// The one platform type that isPlatformTypeSupported and attached accept on each platform.
constexpr FIDString kPlatformType = kPlatformTypeHWND;
#else
using PlatformGraphics = igraphics::IGraphicsLinux;
constexpr FIDString kPlatformType = kPlatformTypeX11EmbedWindowID;
#endif

// Matches the handler's own interface or FUnknown. The reference taken goes to the view, because
// the handlers forward addRef to it.
template <class Interface>
bool Answer(Interface* self, const TUID iid, void** obj)
{
  if (Interface::iid.Matches(iid) || FUnknown::iid.Matches(iid))
  {
    self->addRef();
    *obj = self;
    return true;
  }
  return false;
}
} // namespace

// The new view starts with the one reference set by mRefCount's initialiser, and that reference
// belongs to the host.
IPlugVST3View* IPlugVST3View::Create(IPlugVST3& plugin, FIDString name)
{
  if (name == nullptr || std::strcmp(name, kEditorViewName) != 0 || !plugin.HasUI())
    return nullptr;
  return new IPlugVST3View(plugin);
}

IPlugVST3View::IPlugVST3View(IPlugVST3& plugin) : mPlugin(plugin)
{
  // The plug-in is kept alive while any view exists; the destructor gives this reference back.
  mPlugin.addRef();
}

IPlugVST3View::~IPlugVST3View()
{
  // A view whose last reference goes while attached still closes the editor and leaves the run
  // loop.
  if (mAttached)
    removed();
  mPlugin.release();
}

// ---- FUnknown ----

tresult PLUGIN_API IPlugVST3View::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  // FUnknown resolves to the IPlugView base, so identity queries always give the same pointer.
  if (IPlugView::iid.Matches(iid) || FUnknown::iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<IPlugView*>(this);
    return kResultOk;
  }
  if (IPlugViewContentScaleSupport::iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<IPlugViewContentScaleSupport*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API IPlugVST3View::addRef()
{
  // Relaxed ordering suffices for increments; the acquire-release decrement orders every earlier
  // use before the delete.
  return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 PLUGIN_API IPlugVST3View::release()
{
  const uint32 count = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
  // The handlers are members sharing this count, so they die with the view; a run loop must not
  // hold them after the last release.
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API IPlugVST3View::EventHandler::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Answer<Linux::IEventHandler>(this, iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API IPlugVST3View::TimerHandler::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (Answer<Linux::ITimerHandler>(this, iid, obj))
    return kResultOk;
  *obj = nullptr;
  return kNoInterface;
}

void PLUGIN_API IPlugVST3View::EventHandler::onFDIsSet(Linux::FileDescriptor)
{
  mView.OnEvents();
}

// One class serves both timers, and mDisplay picks the callback.
void PLUGIN_API IPlugVST3View::TimerHandler::onTimer()
{
  if (mDisplay)
    mView.OnDisplayTimer();
  else
    mView.OnIdleTimer();
}

// ---- IPlugView ----

tresult PLUGIN_API IPlugVST3View::isPlatformTypeSupported(FIDString type)
{
  return type != nullptr && std::strcmp(type, kPlatformType) == 0 ? kResultTrue : kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::attached(void* parent, FIDString type)
{
  if (parent == nullptr)
    return kInvalidArgument;
  if (isPlatformTypeSupported(type) != kResultTrue)
    return kResultFalse;
  // A second attach is refused, as is an attach while the plug-in's editor is already open through
  // another view.
  if (mAttached || mPlugin.IsEditorOpen())
    return kResultFalse;
  // The size getSize would have reported, kept for comparison once the window exists.
  const ViewRect promised = CurrentRect();
  if (mPlugin.OpenWindow(parent) == nullptr)
  {
    // CloseWindow is still called when the open failed, before the attach is refused.
    mPlugin.CloseWindow();
    return kResultFalse;
  }
  auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI());
  // Only the platform's own graphics class can be driven by this view, so any other UI is closed
  // and refused.
  if (graphics == nullptr)
  {
    mPlugin.CloseWindow();
    return kResultFalse;
  }
  mAttached = true;
  // An editor resize only sets a flag; the host is told later, from AfterDisplayTick.
  graphics->mWindowResizedFunc = [this](int, int) { mResizePending = true; };
#ifdef _WIN32
  graphics->mDisplayTickFunc = [this] { AfterDisplayTick(); };
#endif
  // A scale received before attaching is applied now; 0 means none has come.
  if (mHostScale > 0.f)
    graphics->SetHostScreenScale(mHostScale);
  const ViewRect now = CurrentRect();
  // If the window opened at a size other than the promised one, for example 1600x1200 instead of
  // 800x600, the first display tick asks the host to resize.
  mResizePending = now.right != promised.right || now.bottom != promised.bottom;
  // Registration also needs a frame; if the frame comes later, setFrame registers then.
  RegisterWithRunLoop();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::removed()
{
  if (!mAttached)
    return kResultFalse;
  // The run loop lets go first, so no timer or descriptor callback reaches the editor while it
  // closes.
  UnregisterFromRunLoop();
  if (auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI()))
  {
    graphics->mWindowResizedFunc = nullptr;
#ifdef _WIN32
    graphics->mDisplayTickFunc = nullptr;
#endif
  }
  mPlugin.CloseWindow();
  mAttached = false;
  // A resize still waiting is dropped together with the window.
  mResizePending = false;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onWheel(float)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyDown(char16, int16, int16)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::onKeyUp(char16, int16, int16)
{
  return kResultFalse;
}

ViewRect IPlugVST3View::CurrentRect() const
{
  // For an open editor the window's own pixel size is returned, with no host scale applied here.
  if (const igraphics::IGraphics* graphics = mPlugin.GetUI())
    return {0, 0, graphics->WindowWidth(), graphics->WindowHeight()};
  // Not open yet: the remembered size and scale when there are all three, else the default.
  int width = mPlugin.GetDefaultEditorWidth();
  int height = mPlugin.GetDefaultEditorHeight();
  float scale = 1.f;
  // All three remembered values must be nonzero; a remembered width of 0 falls back to the default
  // size at scale 1.
  if (mPlugin.GetRememberedWidth() != 0 && mPlugin.GetRememberedHeight() != 0 && mPlugin.GetRememberedScale() != 0.f)
  {
    width = mPlugin.ClampEditorWidth(mPlugin.GetRememberedWidth());
    height = mPlugin.ClampEditorHeight(mPlugin.GetRememberedHeight());
    scale = IEditorDelegate::ClampEditorScale(mPlugin.GetRememberedScale());
  }
  // For example, 400x300 remembered at scale 1.5 with host scale 2 gives a total of 3 and an
  // 1200x900 rect; lround rounds halves away from zero.
  const float total = scale * (mHostScale > 0.f ? mHostScale : 1.f);
  return {0, 0, static_cast<int32>(std::lround(width * total)), static_cast<int32>(std::lround(height * total))};
}

tresult PLUGIN_API IPlugVST3View::getSize(ViewRect* size)
{
  if (size == nullptr)
    return kInvalidArgument;
  *size = CurrentRect();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onSize(ViewRect* newSize)
{
  // The host's frame follows the editor; the editor keeps its own size and scale.
  return newSize == nullptr ? kInvalidArgument : kResultOk;
}

tresult PLUGIN_API IPlugVST3View::onFocus(TBool)
{
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::setFrame(IPlugFrame* frame)
{
  // The old frame's run loop is always dropped; the new frame's run loop is looked up only while
  // attached. The frame pointer is stored without taking a reference.
  UnregisterFromRunLoop();
  mFrame = frame;
  if (mAttached)
    RegisterWithRunLoop();
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::canResize()
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3View::checkSizeConstraint(ViewRect* rect)
{
  if (rect == nullptr)
    return kInvalidArgument;
  const ViewRect current = CurrentRect();
  // The origin is kept and the size is forced. For example, a request at left 10 while the editor
  // is 800 wide gets right 810.
  rect->right = rect->left + current.right;
  rect->bottom = rect->top + current.bottom;
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3View::setContentScaleFactor(ScaleFactor factor)
{
  // The negated test also refuses NaN, and isfinite refuses infinity; a refused factor keeps the
  // previous one.
  if (!(factor > 0.f) || !std::isfinite(factor))
    return kResultFalse;
  mHostScale = factor;
  if (auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI()))
    graphics->SetHostScreenScale(factor);
  return kResultOk;
}

// ---- Run loop ----

void IPlugVST3View::RegisterWithRunLoop()
{
#ifndef _WIN32
  // Registers at most once; without a frame there is no run loop to ask for.
  if (mRunLoop != nullptr || mFrame == nullptr)
    return;
  void* runLoop = nullptr;
  // The queried interface carries a reference, which mRunLoop keeps until UnregisterFromRunLoop
  // releases it.
  if (mFrame->queryInterface(Linux::IRunLoop::iid.bytes, &runLoop) != kResultOk || runLoop == nullptr)
    return;
  mRunLoop = static_cast<Linux::IRunLoop*>(runLoop);
  auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI());
  const int fps = graphics != nullptr && graphics->FPS() > 0 ? graphics->FPS() : kDefaultFPS;
  // Without a valid descriptor only the timers run, and the display timer then polls for events
  // itself.
  if (graphics != nullptr && graphics->GetConnectionFD() >= 0)
    mRunLoop->registerEventHandler(&mEventHandler, graphics->GetConnectionFD());
  // Integer division sets the interval: 60 fps gives 16 ms and 144 fps gives 6 ms.
  mRunLoop->registerTimer(&mDisplayTimer, static_cast<Linux::TimerInterval>(1000 / fps));
  mRunLoop->registerTimer(&mIdleTimer, static_cast<Linux::TimerInterval>(mPlugin.GetIdleTimer().IntervalMs()));
#endif
}

void IPlugVST3View::UnregisterFromRunLoop()
{
  // Returns at once when not registered, so removed and setFrame can call it in any state.
  if (mRunLoop == nullptr)
    return;
  mRunLoop->unregisterEventHandler(&mEventHandler);
  mRunLoop->unregisterTimer(&mDisplayTimer);
  mRunLoop->unregisterTimer(&mIdleTimer);
  mRunLoop->release();
  mRunLoop = nullptr;
}

void IPlugVST3View::OnEvents()
{
#ifndef _WIN32
  if (auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI()))
    graphics->ProcessEvents();
#endif
}

void IPlugVST3View::OnDisplayTimer()
{
#ifndef _WIN32
  auto* graphics = dynamic_cast<PlatformGraphics*>(mPlugin.GetUI());
  if (graphics == nullptr)
    return;
  // Events too: some run loops call back on the descriptor late or not at all.
  graphics->ProcessEvents();
  graphics->OnDisplayTick();
  AfterDisplayTick();
#endif
}

void IPlugVST3View::AfterDisplayTick()
{
  // The flag is cleared before calling the host, so one size change sends one resize request.
  if (mResizePending && mFrame != nullptr)
  {
    mResizePending = false;
    ViewRect rect = CurrentRect();
    mFrame->resizeView(this, &rect);
  }
}

void IPlugVST3View::OnIdleTimer()
{
  mPlugin.GetIdleTimer().Fire();
}
} // namespace iplug
