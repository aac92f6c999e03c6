// The Windows module's editor in a real window (Wine on an X server of its own, Xvfb): the
// built VST3 module is loaded with LoadLibrary and driven only through the binary interface,
// as a Windows host does. The host side is a top-level window, an IPlugFrame and a component
// handler that records what the editor tells the host. The test drags a knob and clicks a
// switch with mouse messages, compares a screenshot of the editor window (taken by the script
// around it, editor-window.sh) with the editor drawn offscreen, and checks the window's scale
// and the framework's thread timer.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "IPlugPlatform.h"
#include "IPlugTimer.h"
#include "Pelmor.h"
#include "Vst3HostKit.h"
#include "igraphics/win/IGraphicsWin.h"
#include "vst3/IEditController.h"
#include "vst3/IPlugView.h"

namespace
{
using namespace Steinberg;

// Runs the thread's message loop for a while (milliseconds): window and thread timers fire.
void PumpFor(int ms)
{
  const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(ms);
  while (GetTickCount64() < end)
  {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
    {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(2);
  }
}

// An X window dump (xwd) of a 24-bit TrueColor window as RGBA: a header of big-endian 32-bit
// fields, the colour map, then the rows; empty when the dump is not of that kind.
iplug::igraphics::RasterImage DecodeXwd(const std::vector<std::uint8_t>& d)
{
  auto field = [&](std::size_t i) -> std::uint32_t {
    if (d.size() < (i + 1) * 4)
      return 0;
    return (std::uint32_t{d[i * 4]} << 24) | (std::uint32_t{d[i * 4 + 1]} << 16) | (std::uint32_t{d[i * 4 + 2]} << 8) |
           d[i * 4 + 3];
  };
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7);
  const std::uint32_t bitsPerPixel = field(11), bytesPerLine = field(12), redMask = field(14), colours = field(19);
  const std::size_t start = std::size_t{headerSize} + std::size_t{colours} * 12;
  if (bitsPerPixel != 32 || redMask != 0xFF0000 || width == 0 || start + std::size_t{bytesPerLine} * height > d.size())
    return {};
  iplug::igraphics::RasterImage image(static_cast<int>(width), static_cast<int>(height));
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x)
    {
      const std::uint8_t* p = d.data() + start + std::size_t{y} * bytesPerLine + std::size_t{x} * 4;
      std::uint8_t* out = image.Pixel(static_cast<int>(x), static_cast<int>(y));
      // Byte order 0: least significant byte first (blue, green, red, unused).
      out[0] = byteOrder == 0 ? p[2] : p[1];
      out[1] = byteOrder == 0 ? p[1] : p[2];
      out[2] = byteOrder == 0 ? p[0] : p[3];
      out[3] = 255;
    }
  return image;
}

class HostFrame : public vst3host::HostObject<IPlugFrame>
{
public:
  tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* newSize) override
  {
    Resizes.push_back(*newSize);
    return view->onSize(newSize);
  }
  std::vector<ViewRect> Resizes;
};

class EditorWindowTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mModule = std::make_unique<vst3host::Vst3Module>(PELMOR_VST3_MODULE);
    ASSERT_TRUE(mModule->Loaded()) << mModule->Error();
    ASSERT_TRUE(mModule->Entry());
    mFactory = mModule->Factory();
    ASSERT_NE(mFactory, nullptr);
    mInstance = std::make_unique<vst3host::PluginInstance>(mFactory, vst3host::kPelmorClassId);
    ASSERT_TRUE(mInstance->Valid());
    ASSERT_NE(mInstance->Controller(), nullptr);
    ASSERT_EQ(mInstance->Initialize(&mHost), kResultOk);
    ASSERT_EQ(mInstance->Controller()->setComponentHandler(&mHandler), kResultOk);

    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"PelmorTestHostWindow";
    RegisterClassW(&wc);
    mParent = CreateWindowExW(0, wc.lpszClassName, L"host", WS_POPUP | WS_VISIBLE, 0, 0, 1300, 400, nullptr, nullptr,
                              wc.hInstance, nullptr);
    ASSERT_NE(mParent, nullptr);
  }

  void TearDown() override
  {
    if (mParent != nullptr)
      DestroyWindow(mParent);
    mInstance.reset();
    if (mFactory != nullptr)
      mFactory->release();
    if (mModule != nullptr && mModule->Loaded())
      mModule->Exit();
  }

  IPlugView* OpenView()
  {
    IPlugView* view = mInstance->Controller()->createView("editor");
    if (view == nullptr)
      return nullptr;
    view->setFrame(&mFrame);
    if (view->attached(mParent, kPlatformTypeHWND) != kResultOk)
    {
      view->release();
      return nullptr;
    }
    PumpFor(300);
    return view;
  }

  void CloseView(IPlugView* view)
  {
    EXPECT_EQ(view->removed(), kResultOk);
    view->setFrame(nullptr);
    EXPECT_EQ(view->release(), 0u);
  }

  HWND EditorWindow() const { return GetWindow(mParent, GW_CHILD); }

  // Presses the left button at (x, y) of the editor window, moves in steps to (toX, toY) and
  // lets go, as the system sends it (client pixels).
  void Drag(HWND editor, int x, int y, int toX, int toY, int steps)
  {
    SendMessageW(editor, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    for (int i = 1; i <= steps; ++i)
      SendMessageW(editor, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x + (toX - x) * i / steps, y + (toY - y) * i / steps));
    SendMessageW(editor, WM_LBUTTONUP, 0, MAKELPARAM(toX, toY));
    PumpFor(200);
  }

  // Pixels of the editor window that differ from `expected` by more than `tolerance` in any
  // channel; -1 when no screenshot came. Wine draws a child window's OpenGL into an X window
  // of its own, which the script around this program (editor-window.sh) reads with xwd when
  // asked through a file: the request names the window's size, the answer is an XWD file.
  int CountDifferentPixels(HWND editor, const iplug::igraphics::RasterImage& expected, int tolerance)
  {
    RECT client{};
    GetClientRect(editor, &client);
    const char* dir = std::getenv("PELMOR_CAPTURE_DIR");
    if (dir == nullptr || client.right != expected.mWidth || client.bottom != expected.mHeight)
      return -1;
    const std::string shot = std::string(dir) + "/shot.xwd";
    std::remove(shot.c_str());
    std::ofstream(std::string(dir) + "/request") << client.right << "x" << client.bottom << "\n";
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 300 && bytes.empty(); ++i)
    {
      PumpFor(50);
      std::ifstream in(shot, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Wine keeps that X window at (-1, -1) of the screen, and xwd dumps only what lies on the
    // screen: the window without its first column and row.
    const iplug::igraphics::RasterImage image = DecodeXwd(bytes);
    const int dx = expected.mWidth - image.mWidth;
    const int dy = expected.mHeight - image.mHeight;
    if (dx < 0 || dx > 1 || dy < 0 || dy > 1)
      return -1;
    int different = 0;
    for (int y = 0; y < image.mHeight; ++y)
      for (int x = 0; x < image.mWidth; ++x)
      {
        const std::uint8_t* p = image.Pixel(x, y);
        const std::uint8_t* e = expected.Pixel(x + dx, y + dy);
        for (int c = 0; c < 3; ++c)
          if (std::abs(p[c] - e[c]) > tolerance)
          {
            ++different;
            break;
          }
      }
    return different;
  }

  // The editor drawn offscreen by this program (which carries the same resources), with the
  // given parameter values (plain).
  iplug::igraphics::RasterImage OffscreenRender(const std::map<int, double>& values)
  {
    gModuleInstance = GetModuleHandleW(nullptr);
    std::unique_ptr<Pelmor> plugin(CreatePlugin({}));
    for (auto [index, value] : values)
      plugin->GetParam(index)->Set(value);
    plugin->OpenWindow(nullptr);
    plugin->GetUI()->SetAllControlsDirty();
    plugin->GetUI()->Draw();
    iplug::igraphics::RasterImage frame = plugin->GetUI()->GetFrame();
    plugin->CloseWindow();
    return frame;
  }

  std::unique_ptr<vst3host::Vst3Module> mModule;
  IPluginFactory* mFactory = nullptr;
  vst3host::HostApplication mHost{u"Pelmor Windows test host"};
  std::unique_ptr<vst3host::PluginInstance> mInstance;
  HostFrame mFrame;
  vst3host::RecordingComponentHandler mHandler;
  HWND mParent = nullptr;
};

TEST_F(EditorWindowTest, ViewTakesAnHwndOnly)
{
  IPlugView* view = mInstance->Controller()->createView("editor");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
  EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
  EXPECT_EQ(view->attached(mParent, kPlatformTypeX11EmbedWindowID), kResultFalse);
  ViewRect size{};
  EXPECT_EQ(view->getSize(&size), kResultOk);
  EXPECT_EQ(size.right, 1258); // 96 DPI: screen scale 1
  EXPECT_EQ(size.bottom, 359);
  view->release();
}

TEST_F(EditorWindowTest, ChildWindowShowsTheEditorAndTheMouseDrivesTheControls)
{
  IPlugView* view = OpenView();
  ASSERT_NE(view, nullptr);
  const HWND editor = EditorWindow();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(GetParent(editor), mParent);
  EXPECT_NE(GetWindowLongW(editor, GWL_STYLE) & WS_CHILD, 0);
  RECT client{};
  GetClientRect(editor, &client);
  EXPECT_EQ(client.right, 1258);
  EXPECT_EQ(client.bottom, 359);

  // The images came from the module's own resources: gModuleInstance is the module's handle.
  EXPECT_EQ(CountDifferentPixels(editor, OffscreenRender({}), 2), 0);

  // The low-gain knob (122 pixels high, 24.4 pixels a step): 50 pixels up is two steps.
  Drag(editor, 144, 114, 144, 64, 10);
  EXPECT_DOUBLE_EQ(mInstance->Controller()->getParamNormalized(kLowGainLeft), 12 / 20.0);
  ASSERT_FALSE(mHandler.Events.empty());
  EXPECT_EQ(mHandler.Events.front(), "begin 0");
  EXPECT_EQ(mHandler.Events.back(), "end 0");
  EXPECT_DOUBLE_EQ(mHandler.LastValue[kLowGainLeft], 12 / 20.0);
  PumpFor(200);
  EXPECT_EQ(CountDifferentPixels(editor, OffscreenRender({{kLowGainLeft, 12}}), 2), 0);

  // A click on the Mid-Side switch turns it on.
  Drag(editor, 624, 129, 624, 129, 1);
  EXPECT_EQ(mInstance->Controller()->getParamNormalized(kMidSide), 1.0);

  CloseView(view);
  EXPECT_EQ(EditorWindow(), nullptr);
}

TEST_F(EditorWindowTest, OpensAgainAfterClosing)
{
  for (int round = 0; round < 3; ++round)
  {
    IPlugView* view = OpenView();
    ASSERT_NE(view, nullptr) << round;
    ASSERT_NE(EditorWindow(), nullptr);
    CloseView(view);
  }
}

TEST(WindowsScaleTest, ScaleForWindowIsExactlyOneAtNinetySixDpi)
{
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(ScaleForWindow(window), 1.f);
  EXPECT_EQ(ScaleForWindow(window), 1.f); // the cached lookup
  DestroyWindow(window);
  EXPECT_EQ(ScaleForWindow(nullptr), 1.f); // no DPI for no window
}

TEST(WindowsTimerTest, IdleTimerTicksOnTheThreadThatMadeIt)
{
  const DWORD thread = GetCurrentThreadId();
  std::vector<DWORD> ticks;
  iplug::Timer timer([&](iplug::Timer&) { ticks.push_back(GetCurrentThreadId()); }, 20);
  EXPECT_EQ(timer.IntervalMs(), 20);
  for (int i = 0; i < 500 && ticks.size() < 3; ++i)
    PumpFor(20);
  ASSERT_GE(ticks.size(), 3u);
  for (DWORD t : ticks)
    EXPECT_EQ(t, thread);
}
} // namespace
