// The VST3 editor view: what a host gets from createView("editor"). On Linux it embeds the
// editor's X11 window ("X11EmbedWindowID") in the host's window and runs it from the host's
// run loop, taken from the IPlugFrame: the X connection's file descriptor, a display timer at
// the editor's frame rate and the framework's 20 ms idle timer. On Windows it embeds the
// editor's child window in the host's "HWND"; the window and the idle timer run themselves. The view holds a reference to
// its plug-in for as long as it lives.
#pragma once

#include <atomic>

#include "vst3/IPlugView.h"

namespace iplug
{
class IPlugVST3;

class IPlugVST3View : public Steinberg::IPlugView, public Steinberg::IPlugViewContentScaleSupport
{
public:
  // A new view with one reference for the host, or null when `name` is not "editor" or the
  // plug-in has no editor. Host's main thread.
  static IPlugVST3View* Create(IPlugVST3& plugin, Steinberg::FIDString name);

  // FUnknown (any thread)
  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
  Steinberg::uint32 PLUGIN_API addRef() override;
  Steinberg::uint32 PLUGIN_API release() override;

  // IPlugView (host's user-interface thread)
  Steinberg::tresult PLUGIN_API isPlatformTypeSupported(Steinberg::FIDString type) override;
  // Opens the editor inside the host's window: its size follows the remembered editor size
  // and scale and the screen scale; the host is asked to follow when that differs from what
  // getSize said before.
  Steinberg::tresult PLUGIN_API attached(void* parent, Steinberg::FIDString type) override;
  // Closes the editor: the run loop lets go of the view, the editor remembers its size.
  Steinberg::tresult PLUGIN_API removed() override;
  Steinberg::tresult PLUGIN_API onWheel(float distance) override;
  Steinberg::tresult PLUGIN_API onKeyDown(Steinberg::char16 key, Steinberg::int16 keyCode,
                                          Steinberg::int16 modifiers) override;
  Steinberg::tresult PLUGIN_API onKeyUp(Steinberg::char16 key, Steinberg::int16 keyCode,
                                        Steinberg::int16 modifiers) override;
  // The editor window's size in pixels (before attached: the size it will open at).
  Steinberg::tresult PLUGIN_API getSize(Steinberg::ViewRect* size) override;
  Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
  Steinberg::tresult PLUGIN_API onFocus(Steinberg::TBool state) override;
  Steinberg::tresult PLUGIN_API setFrame(Steinberg::IPlugFrame* frame) override;
  // No: only the editor's own grip resizes it.
  Steinberg::tresult PLUGIN_API canResize() override;
  // Any requested size becomes the editor's current size.
  Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;

  // IPlugViewContentScaleSupport (host's user-interface thread): the screen scale of the
  // host's window; from then on it replaces the X server's Xft.dpi for this view.
  Steinberg::tresult PLUGIN_API setContentScaleFactor(ScaleFactor factor) override;

private:
  explicit IPlugVST3View(IPlugVST3& plugin);
  virtual ~IPlugVST3View();

  // The run loop's callbacks, parts of the view sharing its reference count.
  class EventHandler : public Steinberg::Linux::IEventHandler
  {
  public:
    explicit EventHandler(IPlugVST3View& view) : mView(view) {}
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return mView.addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return mView.release(); }
    void PLUGIN_API onFDIsSet(Steinberg::Linux::FileDescriptor fd) override;

  private:
    IPlugVST3View& mView;
  };
  class TimerHandler : public Steinberg::Linux::ITimerHandler
  {
  public:
    TimerHandler(IPlugVST3View& view, bool display) : mView(view), mDisplay(display) {}
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return mView.addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return mView.release(); }
    void PLUGIN_API onTimer() override;

  private:
    IPlugVST3View& mView;
    bool mDisplay; // the display timer, else the idle timer
  };

  void RegisterWithRunLoop();
  void UnregisterFromRunLoop();
  void OnEvents();
  void OnDisplayTimer();
  // After each display tick: tells the host a changed window size.
  void AfterDisplayTick();
  void OnIdleTimer();
  // The window size in pixels: the open editor's, else the one it will open at.
  Steinberg::ViewRect CurrentRect() const;

  std::atomic<Steinberg::uint32> mRefCount{1};
  IPlugVST3& mPlugin;
  Steinberg::IPlugFrame* mFrame = nullptr;
  Steinberg::Linux::IRunLoop* mRunLoop = nullptr;
  EventHandler mEventHandler{*this};
  TimerHandler mDisplayTimer{*this, true};
  TimerHandler mIdleTimer{*this, false};
  bool mAttached = false;
  bool mResizePending = false; // the window's size changed; the host is told at the next tick
  float mHostScale = 0.f;      // content scale factor from the host; 0: none
};
} // namespace iplug
