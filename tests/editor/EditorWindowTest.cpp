// The editor in a real X11 server (run under Xvfb): the built VST3 module is loaded with
// dlopen and driven only through the binary interface, as a Linux host does. The host side
// here is a window, an IPlugFrame with a run loop (file descriptors and timers), and a
// component handler that records what the editor tells the host. The test drags a knob and
// the grip with synthetic pointer events (XTest), and compares a screenshot of the editor
// window with the editor drawn offscreen.
#include <dlfcn.h>
#include <poll.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "Vst3HostKit.h"
#include "igraphics/IGraphicsLinux.h"
#include "vst3/IComponent.h"
#include "vst3/IEditController.h"
#include "vst3/IPlugView.h"
#include "vst3/IPluginFactory.h"

// Xlib's macros (Bool, None, ...) come after every other header.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
using namespace Steinberg;
using Clock = std::chrono::steady_clock;

// The host's frame around the view, with its run loop.
class HostFrame : public IPlugFrame, public Linux::IRunLoop
{
public:
  // FUnknown requests get the IPlugFrame base as the canonical identity. Only a successful lookup
  // adds a reference, as COM-style callers expect.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    if (IPlugFrame::iid.Matches(iid) || FUnknown::iid.Matches(iid))
      *obj = static_cast<IPlugFrame*>(this);
    else if (Linux::IRunLoop::iid.Matches(iid))
      *obj = static_cast<Linux::IRunLoop*>(this);
    else
    {
      *obj = nullptr;
      // On failure the out pointer is cleared, so the caller never keeps a stale value.
      return kNoInterface;
    }
    ++mRefs;
    return kResultOk;
  }
  // The count is kept but never triggers deletion. The frame is a member of the fixture, so its
  // lifetime is the test's, whatever the view does with references.
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override { return --mRefs; }

  // Records each rectangle the view asks for, then grants it at once by calling the view's onSize.
  // The grip and DPI tests compare the last recorded rectangle with getSize.
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
  {
    Resizes.push_back(*newSize);
    return view->onSize(newSize);
  }

  // Keyed by handler, so registering the same handler again replaces its descriptor instead of
  // adding a second one.
  tresult PLUGIN_API registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) override
  {
    mHandlers[handler] = fd;
    return kResultOk;
  }
  tresult PLUGIN_API unregisterEventHandler(Linux::IEventHandler* handler) override
  {
    // erase returns how many entries it removed, so unregistering an unknown handler yields
    // kResultFalse.
    return mHandlers.erase(handler) ? kResultOk : kResultFalse;
  }
  tresult PLUGIN_API registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) override
  {
    // A timer is first due one interval after registration. Registering the same handler again
    // restarts its schedule.
    mTimers[handler] = {std::chrono::milliseconds(milliseconds), Clock::now() + std::chrono::milliseconds(milliseconds)};
    return kResultOk;
  }
  tresult PLUGIN_API unregisterTimer(Linux::ITimerHandler* handler) override
  {
    return mTimers.erase(handler) ? kResultOk : kResultFalse;
  }

  // Runs the loop: descriptors when readable, timers when due.
  void RunFor(int milliseconds)
  {
    // Each pass polls with a 2 ms timeout and then checks the timers, so a timer fires within a
    // few milliseconds of being due. With no handlers registered, poll on zero descriptors just
    // waits those 2 ms.
    const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
    while (Clock::now() < end)
    {
      // The lists are rebuilt on every pass, because callbacks may register or unregister
      // handlers. owners[i] is the handler for fds[i].
      std::vector<pollfd> fds;
      std::vector<Linux::IEventHandler*> owners;
      for (auto [handler, fd] : mHandlers)
      {
        fds.push_back({fd, POLLIN, 0});
        owners.push_back(handler);
      }
      poll(fds.data(), fds.size(), 2);
      // The count check skips a handler that an earlier callback in this same pass unregistered.
      for (std::size_t i = 0; i < fds.size(); ++i)
        if ((fds[i].revents & POLLIN) && mHandlers.count(owners[i]))
          owners[i]->onFDIsSet(fds[i].fd);
      const auto now = Clock::now();
      // Due timers are collected before any fires, since onTimer may change mTimers while the map
      // is being walked.
      std::vector<Linux::ITimerHandler*> due;
      for (auto& [handler, timer] : mTimers)
        if (timer.Next <= now)
        {
          // The next deadline counts from now, not from the old deadline. A timer that ran late
          // fires once instead of catching up with a burst.
          timer.Next = now + timer.Interval;
          due.push_back(handler);
        }
      for (auto* handler : due)
        if (mTimers.count(handler))
          handler->onTimer();
    }
  }

  // The tests expect 3 while a view is open (the X connection plus two timers) and 0 after it is
  // closed.
  std::size_t Registrations() const { return mHandlers.size() + mTimers.size(); }
  std::vector<Linux::TimerInterval> TimerIntervals() const
  {
    std::vector<Linux::TimerInterval> ms;
    for (const auto& [handler, timer] : mTimers)
      ms.push_back(static_cast<Linux::TimerInterval>(timer.Interval.count()));
    // Sorted because the map is ordered by handler pointer. The result can then be compared with a
    // fixed list such as {16, 20}.
    std::sort(ms.begin(), ms.end());
    return ms;
  }

  std::vector<ViewRect> Resizes;

private:
  struct Timer
  {
    std::chrono::milliseconds Interval;
    Clock::time_point Next;
  };
  std::map<Linux::IEventHandler*, int> mHandlers;
  std::map<Linux::ITimerHandler*, Timer> mTimers;
  uint32 mRefs = 1;
};

// Counts the entries of /proc/self/fd, counted the same way on every call. Only the difference
// between two calls is meaningful.
int OpenDescriptors()
{
  int n = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++n;
  return n;
}

class EditorWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // A server busy closing the previous test's connections may refuse one for a moment.
    mDisplay = XOpenDisplay(nullptr);
    // Up to 50 retries 20 ms apart, about one second in all, before the test gives up.
    for (int i = 0; i < 50 && mDisplay == nullptr; ++i)
    {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      mDisplay = XOpenDisplay(nullptr);
    }
    ASSERT_NE(mDisplay, nullptr) << "no X server (run under Xvfb)";
    // The parent is larger than any size the editor reaches here (1510×431 after the grip drag,
    // 1887×539 at 1.5 scale). The drag target (1500, 420) therefore stays inside it.
    mParent = XCreateSimpleWindow(mDisplay, DefaultRootWindow(mDisplay), 0, 0, 2600, 800, 0, 0, 0);
    XMapWindow(mDisplay, mParent);
    // The sync makes the parent exist and be mapped on the server before the plugin embeds its
    // window in it.
    XSync(mDisplay, False);

    // RTLD_LOCAL keeps the module's symbols apart from the plugin classes linked into this test
    // program, which OffscreenRender uses directly.
    mModule = dlopen(PELMOR_VST3_MODULE, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(mModule, nullptr) << dlerror();
    auto entry = reinterpret_cast<bool (*)(void*)>(dlsym(mModule, "ModuleEntry"));
    auto factoryProc = reinterpret_cast<GetFactoryProc>(dlsym(mModule, "GetPluginFactory"));
    ASSERT_TRUE(entry && factoryProc);
    // ModuleEntry receives the module handle and must succeed before the factory is used.
    ASSERT_TRUE(entry(mModule));
    mFactory = factoryProc();
    ASSERT_NE(mFactory, nullptr);
    PClassInfo info{};
    ASSERT_EQ(mFactory->getClassInfo(0, &info), kResultOk);
    void* component = nullptr;
    ASSERT_EQ(mFactory->createInstance(info.cid, Vst::IComponent::iid.bytes, &component), kResultOk);
    mComponent = static_cast<Vst::IComponent*>(component);
    ASSERT_EQ(mComponent->initialize(nullptr), kResultOk);
    void* controller = nullptr;
    // The component itself answers for IEditController, so one object plays both roles. The
    // reference this adds is released in TearDown.
    ASSERT_EQ(mComponent->queryInterface(Vst::IEditController::iid.bytes, &controller), kResultOk);
    mController = static_cast<Vst::IEditController*>(controller);
    mController->setComponentHandler(&mHandler);
  }

  // Teardown runs in reverse order of SetUp: handler detached, controller and component released,
  // ModuleExit before dlclose, display last. Each step is null-checked because a failed ASSERT in
  // SetUp can stop it partway.
  void TearDown() override
  {
    if (mController)
    {
      mController->setComponentHandler(nullptr);
      mController->release();
    }
    if (mComponent)
    {
      mComponent->terminate();
      mComponent->release();
    }
    if (mFactory)
      mFactory->release();
    if (mModule)
    {
      if (auto exitProc = reinterpret_cast<bool (*)()>(dlsym(mModule, "ModuleExit")))
        exitProc();
      dlclose(mModule);
    }
    if (mDisplay)
    {
      XDestroyWindow(mDisplay, mParent);
      XCloseDisplay(mDisplay);
    }
  }

  IPlugView* OpenView()
  {
    // Only the name "editor" yields a view, as the first test checks.
    IPlugView* view = mController->createView("editor");
    if (view == nullptr)
      return nullptr;
    view->setFrame(&mFrame);
    if (view->attached(reinterpret_cast<void*>(mParent), kPlatformTypeX11EmbedWindowID) != kResultOk)
    {
      view->release();
      return nullptr;
    }
    // Runs the loop for 150 ms so the editor can map its window, handle its first events and draw
    // before the caller looks at it.
    mFrame.RunFor(150);
    return view;
  }

  void CloseView(IPlugView* view)
  {
    // Order matters: the view is detached from the window first, then its frame pointer is
    // cleared, then it is released.
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    view->release();
  }

  Window EditorWindow()
  {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned n = 0;
    XQueryTree(mDisplay, mParent, &root, &parent, &children, &n);
    // The editor's window is taken to be the parent's only child. With none or several children
    // the result is 0, which the leak test relies on after each close.
    const Window child = n == 1 ? children[0] : 0;
    if (children)
      XFree(children);
    return child;
  }

  // Moves the pointer to (x, y) of the editor window, through the X server.
  void PointerTo(Window editor, int x, int y)
  {
    int rx = 0;
    int ry = 0;
    Window ignored = 0;
    // XTest motion on a screen takes root coordinates, so the editor-relative point is translated
    // first.
    XTranslateCoordinates(mDisplay, editor, DefaultRootWindow(mDisplay), x, y, &rx, &ry, &ignored);
    XTestFakeMotionEvent(mDisplay, DefaultScreen(mDisplay), rx, ry, CurrentTime);
    XSync(mDisplay, False);
    // Gives the editor 20 ms to read the motion event before the next move.
    mFrame.RunFor(20);
  }

  // Presses button 1, moves in `steps` equal integer steps, then releases. For example, 114 to 64
  // in 10 steps visits y = 109, 104, … 64. The same start and end with one step is a plain click.
  void Drag(Window editor, int x, int y, int toX, int toY, int steps)
  {
    PointerTo(editor, x, y);
    XTestFakeButtonEvent(mDisplay, 1, True, CurrentTime);
    XSync(mDisplay, False);
    mFrame.RunFor(20);
    for (int i = 1; i <= steps; ++i)
      PointerTo(editor, x + (toX - x) * i / steps, y + (toY - y) * i / steps);
    XTestFakeButtonEvent(mDisplay, 1, False, CurrentTime);
    XSync(mDisplay, False);
    // The longer run after the release lets the editor finish the edit gesture and redraw.
    mFrame.RunFor(100);
  }

  // Pixels of the window that differ from the offscreen render by more than `tolerance` in
  // any channel, and the size check.
  int CountDifferentPixels(Window editor, const iplug::igraphics::RasterImage& expected, int tolerance)
  {
    // Reads only the top-left area the size of the expected frame. A window too small for that
    // area makes the read fail.
    XImage* image = XGetImage(mDisplay, editor, 0, 0, static_cast<unsigned>(expected.mWidth),
                              static_cast<unsigned>(expected.mHeight), AllPlanes, ZPixmap);
    // -1 on failure, which the tests' comparison with 0 rejects.
    if (image == nullptr)
      return -1;
    int different = 0;
    for (int y = 0; y < expected.mHeight; ++y)
      for (int x = 0; x < expected.mWidth; ++x)
      {
        const unsigned long p = XGetPixel(image, x, y);
        // Red is taken from bits 16–23, green from 8–15 and blue from 0–7. These are compared with
        // the first three bytes of the offscreen pixel in that order.
        const int rgb[3] = {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
        const std::uint8_t* e = expected.Pixel(x, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(rgb[c] - e[c]) > tolerance)
          {
            ++different;
            // A pixel counts once, however many channels differ.
            break;
          }
      }
    XDestroyImage(image);
    return different;
  }

  // The editor drawn offscreen by this program, with the given parameter values (plain).
  iplug::igraphics::RasterImage OffscreenRender(const std::map<int, double>& values, float drawScale = 1.f)
  {
    // The in-process plugin is given the test program's own handle, from dlopen(nullptr), not the
    // loaded module's.
    gModuleInstance = dlopen(nullptr, RTLD_NOW);
    std::unique_ptr<Pelmor> plugin(CreatePlugin({}));
    for (auto [index, value] : values)
      plugin->GetParam(index)->Set(value);
    // Opens with no parent, sizes the editor to its base size at drawScale, and marks every
    // control dirty. Draw then paints the whole frame, not only changed areas.
    plugin->OpenWindow(nullptr);
    plugin->Resize(1258, 359, drawScale);
    plugin->GetUI()->SetAllControlsDirty();
    plugin->GetUI()->Draw();
    // The frame is copied out before CloseWindow tears the UI down.
    iplug::igraphics::RasterImage frame = plugin->GetUI()->GetFrame();
    plugin->CloseWindow();
    return frame;
  }

  Display* mDisplay = nullptr;
  Window mParent = 0;
  void* mModule = nullptr;
  IPluginFactory* mFactory = nullptr;
  Vst::IComponent* mComponent = nullptr;
  Vst::IEditController* mController = nullptr;
  HostFrame mFrame;
  vst3host::RecordingComponentHandler mHandler;
};

TEST_F(EditorWindowTest, ViewAnswersTheHostsQuestions)
{
  IPlugView* view = mController->createView("editor");
  ASSERT_NE(view, nullptr);
  // Any other view name is refused with null.
  EXPECT_EQ(mController->createView("other"), nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultFalse);
  EXPECT_EQ(view->canResize(), kResultFalse);
  ViewRect size{};
  EXPECT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 1258);
  EXPECT_EQ(size.bottom, 359);
  // The asked rectangle is rewritten to the fixed 1258×359 size and keeps its origin, so its width
  // and height are checked, not its right and bottom.
  ViewRect asked{10, 20, 500, 100};
  EXPECT_EQ(view->checkSizeConstraint(&asked), kResultOk);
  EXPECT_EQ(asked.right - asked.left, 1258);
  EXPECT_EQ(asked.bottom - asked.top, 359);
  EXPECT_EQ(view->getSize(nullptr), kInvalidArgument);
  EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kInvalidArgument);
  EXPECT_EQ(view->attached(reinterpret_cast<void*>(mParent), kPlatformTypeHWND), kResultFalse);
  // removed on a view never attached reports kResultFalse.
  EXPECT_EQ(view->removed(), kResultFalse);
  void* scaleSupport = nullptr;
  EXPECT_EQ(view->queryInterface(IPlugViewContentScaleSupport::iid.bytes, &scaleSupport), kResultOk);
  // The successful query added a reference, which is released here.
  static_cast<IPlugViewContentScaleSupport*>(scaleSupport)->release();
  view->release();
}

TEST_F(EditorWindowTest, KnobDragReachesTheHostAndTheScreenMatchesTheOffscreenRender)
{
  IPlugView* view = OpenView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(mFrame.TimerIntervals(), (std::vector<Linux::TimerInterval>{16, 20}));
  EXPECT_EQ(mFrame.Registrations(), 3u); // the X connection and the two timers
  const Window editor = EditorWindow();
  ASSERT_NE(editor, 0u);
  XWindowAttributes attributes{};
  XGetWindowAttributes(mDisplay, editor, &attributes);
  EXPECT_EQ(attributes.width, 1258);
  EXPECT_EQ(attributes.height, 359);

  EXPECT_EQ(CountDifferentPixels(editor, OffscreenRender({}), 2), 0);

  // The low-gain knob (122 pixels high, 24.4 pixels a step): 50 pixels up is two steps.
  Drag(editor, 144, 114, 144, 64, 10);
  // After the two steps the normalized value is 12/20. The component handler must have received
  // the same value.
  EXPECT_DOUBLE_EQ(mController->getParamNormalized(kLowGainLeft), 12 / 20.0);
  ASSERT_FALSE(mHandler.Events.empty());
  // The drag is wrapped in one edit gesture for parameter id 0, so the host can group it as a
  // single change.
  EXPECT_EQ(mHandler.Events.front(), "begin 0");
  EXPECT_EQ(mHandler.Events.back(), "end 0");
  EXPECT_DOUBLE_EQ(mHandler.LastValue[kLowGainLeft], 12 / 20.0);
  // One more run lets the redraw timer repaint before the screenshot is compared.
  mFrame.RunFor(100);
  EXPECT_EQ(CountDifferentPixels(editor, OffscreenRender({{kLowGainLeft, 12}}), 2), 0);

  // A click on the Mid-Side switch turns it on.
  Drag(editor, 624, 129, 624, 129, 1);
  // A zero-length drag is a click, which sets the switch's normalized value to 1.
  EXPECT_EQ(mController->getParamNormalized(kMidSide), 1.0);

  CloseView(view);
  // Closing must unregister the descriptor and both timers.
  EXPECT_EQ(mFrame.Registrations(), 0u);
}

TEST_F(EditorWindowTest, GripRescalesTheWindowAndTheHostFollows)
{
  IPlugView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const Window editor = EditorWindow();
  // From (1250, 350) to 1.2 times as far from the top-left corner: draw scale 1.2.
  Drag(editor, 1250, 350, 1500, 420, 8);
  mFrame.RunFor(100);
  ViewRect size{};
  view->getSize(&size);
  // 1258 × 1.2 = 1509.6 and 359 × 1.2 = 430.8, which round to 1510 and 431.
  EXPECT_EQ(size.right, 1510);
  EXPECT_EQ(size.bottom, 431);
  ASSERT_FALSE(mFrame.Resizes.empty());
  // The host learns the new size through resizeView, and the window on the server follows it.
  EXPECT_EQ(mFrame.Resizes.back().right, size.right);
  EXPECT_EQ(mFrame.Resizes.back().bottom, size.bottom);
  XWindowAttributes attributes{};
  XGetWindowAttributes(mDisplay, editor, &attributes);
  EXPECT_EQ(attributes.width, size.right);
  EXPECT_EQ(attributes.height, size.bottom);
  CloseView(view);

  // The next view opens at the remembered scale.
  IPlugView* again = mController->createView("editor");
  ASSERT_NE(again, nullptr);
  ViewRect next{};
  again->getSize(&next);
  EXPECT_EQ(next.right, size.right);
  EXPECT_EQ(next.bottom, size.bottom);
  again->release();
}

TEST_F(EditorWindowTest, OpensAtTheWholeScreenScaleAndTakesTheExactOneAtTheNextTick)
{
  // 144 DPI: 150 % display scaling.
  const char* resources = "Xft.dpi:\t144\n";
  const Window root = DefaultRootWindow(mDisplay);
  XChangeProperty(mDisplay, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources), static_cast<int>(std::strlen(resources)));
  XSync(mDisplay, False);
  IPlugView* view = mController->createView("editor");
  ASSERT_NE(view, nullptr);
  view->setFrame(&mFrame);
  ASSERT_EQ(view->attached(reinterpret_cast<void*>(mParent), kPlatformTypeX11EmbedWindowID), kResultOk);
  ViewRect size{};
  view->getSize(&size);
  // At attach the size uses the whole part of 1.5, which is 1. The exact 1.5 follows at the next
  // tick.
  EXPECT_EQ(size.right, 1258); // screen scale 1, the whole part of 1.5
  mFrame.RunFor(150);
  view->getSize(&size);
  // 1258 × 1.5 = 1887 and 359 × 1.5 = 538.5, which rounds to 539.
  EXPECT_EQ(size.right, 1887);
  EXPECT_EQ(size.bottom, 539);
  ASSERT_FALSE(mFrame.Resizes.empty());
  EXPECT_EQ(mFrame.Resizes.back().right, 1887);
  EXPECT_EQ(CountDifferentPixels(EditorWindow(), OffscreenRender({}, 1.5f), 2), 0);
  CloseView(view);
  // The property is removed so later tests read no resource database.
  XDeleteProperty(mDisplay, root, XA_RESOURCE_MANAGER);
  XSync(mDisplay, False);
}

TEST_F(EditorWindowTest, OpensAndClosesManyTimesWithoutLeaks)
{
  // One open and close before the baseline, so anything created only on first use is already
  // counted.
  IPlugView* first = OpenView();
  ASSERT_NE(first, nullptr);
  CloseView(first);
  const int descriptors = OpenDescriptors();
  for (int i = 0; i < 20; ++i)
  {
    IPlugView* view = OpenView();
    ASSERT_NE(view, nullptr) << i;
    CloseView(view);
    // After each close the editor's window is gone from the parent.
    EXPECT_EQ(EditorWindow(), 0u);
  }
  EXPECT_EQ(OpenDescriptors(), descriptors);
  EXPECT_EQ(mFrame.Registrations(), 0u);
}

TEST_F(EditorWindowTest, ScaleForWindowReadsXftDpi)
{
  const Window root = DefaultRootWindow(mDisplay);
  const struct
  {
    const char* Resources; // nullptr: no resource database
    float Scale;
  } cases[] = {
    {nullptr, 1.f},
    {"Xft.dpi:\t96\n", 1.f},
    {"Xft.antialias:\t1\nXft.dpi:\t120\n", 1.25f},
    {"Xft.dpi: 144\n", 1.5f},
    {"Xft.dpi:\t192\nXft.hinting:\t1\n", 2.f},
    {"Xft.dpi:\t0\n", 1.f},
    {"Xft.dpi:\tlarge\n", 1.f},
  };
  for (const auto& c : cases)
  {
    if (c.Resources)
      XChangeProperty(mDisplay, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(c.Resources), static_cast<int>(std::strlen(c.Resources)));
    else
      XDeleteProperty(mDisplay, root, XA_RESOURCE_MANAGER);
    XSync(mDisplay, False);
    // Scale is the Xft.dpi value over 96: 120 gives 1.25, 144 gives 1.5, 192 gives 2. A missing
    // database, zero or non-numeric text gives 1. Other resource lines and a space instead of a
    // tab do not change the result. These values are exact in binary, so exact float equality is
    // used.
    EXPECT_EQ(ScaleForWindow(mDisplay, mParent), c.Scale) << (c.Resources ? c.Resources : "none");
  }
  XDeleteProperty(mDisplay, root, XA_RESOURCE_MANAGER);
  XSync(mDisplay, False);
}
} // namespace
