// The editor drawn offscreen: layout against the control table, resource lookup, knob and
// switch behaviour with the path of edits to the host, the frame rule, the grip, the
// remembered size through close, save and restore, and the refresh after a Link copy.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "PelmorTestHost.h"
#include "igraphics/IGraphics.h"
#include "igraphics/IGraphicsResources.h"

namespace
{
using namespace iplug::igraphics;

// Pelmor recording what reaches the host and the parameter-change sources.
class EditorProbe : public Pelmor
{
public:
  EditorProbe() : Pelmor(iplug::InstanceInfo{}) {}

  // Host notifications are recorded as text, e.g. "begin 4", in the order they arrive.
  void BeginInformHostOfParamChange(int paramIdx) override { HostEvents.push_back("begin " + std::to_string(paramIdx)); }
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override
  {
    HostEvents.push_back("edit " + std::to_string(paramIdx) + " " + std::to_string(normalizedValue));
  }
  void EndInformHostOfParamChange(int paramIdx) override { HostEvents.push_back("end " + std::to_string(paramIdx)); }
  // Records the parameter and its source, then forwards so the plug-in still updates its copies.
  void OnParamChange(int paramIdx, iplug::ParameterChangeSource source, int sampleOffset) override
  {
    Sources.emplace_back(paramIdx, source);
    Pelmor::OnParamChange(paramIdx, source, sampleOffset);
  }
  using Pelmor::OnParamChange;

  std::vector<std::string> HostEvents;
  std::vector<std::pair<int, iplug::ParameterChangeSource>> Sources;
};

class EditorTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The test program is the module that carries the resources.
    gModuleInstance = dlopen(nullptr, RTLD_NOW);
    auto probe = std::make_unique<EditorProbe>();
    mProbe = probe.get();
    // The host owns the probe; mProbe stays a borrowed pointer.
    mHost = std::make_unique<pelmor_test::PelmorTestHost>(std::move(probe), 48000.0, 256);
    auto layout = mProbe->mLayoutEditorFunc;
    // Wraps the layout function to count calls; the original is captured by value so the wrapper
    // still lays out. It must be installed before any window opens.
    mProbe->mLayoutEditorFunc = [this, layout](IGraphics* g) {
      ++mLayouts;
      layout(g);
    };
  }

  // Opens without a parent window and returns the new graphics context.
  IGraphics& Open()
  {
    mProbe->OpenWindow(nullptr);
    return *mProbe->GetUI();
  }

  // The control of a parameter (the background is control 0, parameter i is control i + 1).
  IControl& ControlOf(int paramIdx) { return *mProbe->GetUI()->GetControl(paramIdx + 1); }

  // Presses at (x, y), moves by each dy in turn with that step as the drag delta, and releases
  // where the drag ended.
  void Drag(IGraphics& g, float x, float y, const std::vector<float>& dys)
  {
    g.OnMouseDown(x, y, {true, false});
    for (float dy : dys)
    {
      y += dy;
      g.OnMouseDrag(x, y, 0.f, dy, {true, false});
    }
    g.OnMouseUp(x, y, {});
  }

  EditorProbe* mProbe = nullptr;
  std::unique_ptr<pelmor_test::PelmorTestHost> mHost;
  int mLayouts = 0;
};

struct ExpectedControl
{
  int Param;
  bool Knob;
  int Frames;
  // Rectangle in unscaled editor pixels: left, top, width, height.
  float X, Y, W, H;
};

// The control table, written out independently of the plug-in's own.
const ExpectedControl kExpected[] = {
  {0, true, 21, 83, 53, 122, 122},    {1, true, 21, 706, 53, 122, 122},  {2, true, 6, 101, 208, 88, 88},
  {3, true, 6, 724, 208, 88, 88},     {4, true, 21, 267, 70, 90, 90},    {5, true, 21, 890, 70, 90, 90},
  {6, true, 6, 284, 207, 58, 58},     {7, true, 6, 907, 207, 58, 58},    {8, true, 21, 419, 53, 122, 122},
  {9, true, 21, 1042, 53, 122, 122},  {10, true, 6, 441, 210, 85, 85},   {11, true, 6, 1064, 210, 85, 85},
  {12, true, 21, 358, 288, 58, 58},   {13, true, 21, 981, 288, 58, 58},  {14, false, 2, 207, 289, 58, 58},
  {15, false, 2, 830, 289, 58, 58},   {16, false, 2, 595, 100, 58, 58},  {17, false, 2, 595, 227, 58, 58},
};

TEST_F(EditorTest, LayoutMatchesTheControlTableInAttachOrder)
{
  IGraphics& g = Open();
  // The background plus 18 parameter controls.
  ASSERT_EQ(g.NControls(), 19);
  EXPECT_EQ(mLayouts, 1);

  const IControl& background = *g.GetControl(0);
  EXPECT_EQ(background.GetRECT(), IRECT(0, 0, 1259, 359));
  EXPECT_EQ(background.GetParamIdx(), kNoParameter);
  EXPECT_TRUE(background.GetIgnoreMouse());

  for (const ExpectedControl& e : kExpected)
  {
    SCOPED_TRACE(e.Param);
    const IControl& c = *g.GetControl(e.Param + 1);
    EXPECT_EQ(c.GetParamIdx(), e.Param);
    EXPECT_EQ(c.GetRECT(), IRECT(e.X, e.Y, e.X + e.W, e.Y + e.H));
    EXPECT_EQ(c.GetTag(), kNoTag);
    EXPECT_EQ(c.GetGroup(), "");
    // Every parameter control is a bitmap control: 21 frames for gains, 6 for frequencies, 2 for
    // switches.
    const auto* bitmap = dynamic_cast<const IBitmapControl*>(&c);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBitmap().N(), e.Frames);
    EXPECT_EQ(bitmap->GetBitmap().GetScale(), 2);
    const auto* knob = dynamic_cast<const IBKnobControl*>(&c);
    EXPECT_EQ(knob != nullptr, e.Knob);
    EXPECT_EQ(dynamic_cast<const IBSwitchControl*>(&c) != nullptr, !e.Knob);
    if (knob)
    {
      EXPECT_EQ(knob->GetDirection(), EDirection::Vertical);
      // Gearing 4: a drag of four times the knob's height sweeps its whole range.
      EXPECT_EQ(knob->GetGearing(), 4.0);
    }
  }

  // Each right-hand control is its left-hand twin moved 623 pixels right.
  for (int left : {0, 2, 4, 6, 8, 10, 12, 14})
  {
    // 623 pixels separate the two columns.
    const IRECT a = ControlOf(left).GetRECT();
    const IRECT b = ControlOf(left + 1).GetRECT();
    EXPECT_EQ(b, IRECT(a.L + 623, a.T, a.R + 623, a.B)) << left;
  }
  // Nothing overlaps, and everything lies inside the editor.
  for (int i = 0; i < 18; ++i)
  {
    const IRECT a = ControlOf(i).GetRECT();
    EXPECT_TRUE(a.L >= 0 && a.T >= 0 && a.R <= 1258 && a.B <= 359) << i;
    for (int j = i + 1; j < 18; ++j)
      EXPECT_FALSE(a.Intersects(ControlOf(j).GetRECT())) << i << " " << j;
  }

  const ICornerResizerControl* grip = g.GetCornerResizer();
  ASSERT_NE(grip, nullptr);
  // A 20-pixel grip in the bottom-right corner.
  EXPECT_EQ(grip->GetRECT(), IRECT(1238, 339, 1258, 359));
  EXPECT_EQ(grip->GetMode(), EUIResizerMode::Scale);
  // Resizing rescales the existing layout instead of rebuilding it.
  EXPECT_FALSE(g.GetLayoutOnResize());
  // Alpha 10 while idle; the grip test expects 255 on hover.
  EXPECT_EQ(grip->CurrentColor(), IColor(10, 0, 0, 0));

  const IBubbleControl* bubble = g.GetBubbleControl();
  ASSERT_NE(bubble, nullptr);
  EXPECT_TRUE(bubble->IsHidden());
  EXPECT_EQ(bubble->GetText().mFont, "Roboto-Regular");
  EXPECT_EQ(bubble->GetText().mSize, 14.f);
  EXPECT_EQ(bubble->GetText().mFGColor, IColor(255, 0, 0, 0));

  EXPECT_TRUE(g.MouseOverEnabled());
  EXPECT_EQ(g.MultiTouchEnabled(), g.SupportsMultiTouch());
  EXPECT_FALSE(g.GetFont("Roboto-Regular").empty());
  // Eight images, each decoded once however often the layout asks for it.
  EXPECT_EQ(g.NCachedBitmaps(), 8);
  EXPECT_EQ(g.Width(), 1258);
  EXPECT_EQ(g.Height(), 359);
  EXPECT_EQ(g.FPS(), 60);
  EXPECT_EQ(g.GetDrawScale(), 1.f);
}

TEST_F(EditorTest, ReopeningLaysOutANewContextTheSameWay)
{
  std::vector<IRECT> first;
  IGraphics& g1 = Open();
  for (int i = 0; i < g1.NControls(); ++i)
    first.push_back(g1.GetControl(i)->GetRECT());
  mProbe->CloseWindow();
  EXPECT_EQ(mProbe->GetUI(), nullptr);
  IGraphics& g2 = Open();
  ASSERT_EQ(g2.NControls(), static_cast<int>(first.size()));
  for (int i = 0; i < g2.NControls(); ++i)
    EXPECT_EQ(g2.GetControl(i)->GetRECT(), first[static_cast<std::size_t>(i)]);
  EXPECT_EQ(mLayouts, 2);
}

TEST(ResourceLookup, ComparesBetweenTheQuotesWithoutRegardToCase)
{
  const struct
  {
    const char* Stored;
    const char* Wanted;
    bool Match;
  } cases[] = {
    {"\"BG@2X.PNG\"", "BG@2x.png", true},
    {"\"BG@2X.PNG\"", "bg@2X.PNG", true},
    {"BG@2X.PNG", "BG@2x.png", false},     // the quotes must be there
    {"\"BG@2X.PNG", "BG@2x.png", false},
    {"\"BG@2X.PNG\"", "\"BG@2x.png\"", false},
    {"\"BG@2X.PNG\"", "BG@2x.pn", false},
    {"\"BG@2X.PNG\"", "BG.png", false},
    {"\"", "", false},
  };
  // A match needs the stored name wrapped in quotes, the wanted name without them, and equal text
  // ignoring case; a prefix or another name fails.
  for (const auto& c : cases)
    EXPECT_EQ(ResourceNameMatches(c.Stored, c.Wanted), c.Match) << c.Stored << " / " << c.Wanted;
}

TEST(ResourceLookup, FindsOnlyTheModulesOwnResources)
{
  // Handle to the test program itself, which carries the resources.
  HINSTANCE module = dlopen(nullptr, RTLD_NOW);
  EXPECT_FALSE(FindModuleResource(module, "PNG", "BG@2x.png").empty());
  EXPECT_FALSE(FindModuleResource(module, "TTF", "Roboto-Regular.ttf").empty());
  // Only the @2x variant is embedded.
  EXPECT_TRUE(FindModuleResource(module, "PNG", "BG.png").empty()); // no scale-1 variant
  EXPECT_TRUE(FindModuleResource(module, "TTF", "BG@2x.png").empty());
  // Without a module handle nothing is found: never the hosting program's files.
  EXPECT_TRUE(FindModuleResource(nullptr, "PNG", "BG@2x.png").empty());
  // The eight images; each must have a @2x resource.
  const char* names[] = {"BG", "LHG", "MG", "OUT", "LF", "MF", "HF", "SW"};
  for (const char* name : names)
    EXPECT_FALSE(FindModuleResource(module, "PNG", (std::string(name) + "@2x.png").c_str()).empty()) << name;
}

TEST_F(EditorTest, EveryImageComesFromItsDoubleScaleVariantAtAnyScreenScale)
{
  IGraphics& g = Open();
  for (float screenScale : {1.f, 1.25f, 1.5f, 2.f, 3.f})
  {
    g.SetScreenScale(screenScale);
    // Asking for the plain name still yields the scale-2 image at every screen scale.
    const IBitmap bg = g.LoadBitmap("BG.png", 1, false, 0);
    EXPECT_EQ(bg.GetScale(), 2) << screenScale;
    EXPECT_EQ(bg.W(), 1259);
    EXPECT_EQ(bg.H(), 359);
    const IBitmap knob = g.LoadBitmap("LHG.png", 21, false, 0);
    // One knob frame is 122 × 122, the low-gain knob's size.
    EXPECT_EQ(knob.FW(), 122);
    EXPECT_EQ(knob.FH(), 122);
  }
  // The same name and scale share one decoded image.
  EXPECT_EQ(g.LoadBitmap("SW.png", 2).GetAPIBitmap(), g.LoadBitmap("SW.png", 2).GetAPIBitmap());
  // A missing image gives a handle without frames; a control made from it is empty and inert.
  const IBitmap missing = g.LoadBitmap("NOPE.png", 6);
  EXPECT_FALSE(missing.IsValid());
  auto* knob = g.AttachControl(new IBKnobControl(10, 10, missing, kLowGainLeft));
  // An invalid bitmap gives the control a zero-sized rectangle.
  EXPECT_TRUE(knob->GetRECT().Empty());
  EXPECT_FALSE(g.WriteFramePng(""));
}

TEST(FrameRule, FrameIsTheRoundedValueTimesFramesMinusOne)
{
  const struct
  {
    int Frames;
    double Value;
    int Frame;
  } cases[] = {
    {21, 0.5, 10}, {21, 0.0, 0}, {21, 1.0, 20}, {21, 0.024, 0}, {21, 0.026, 1}, {21, 11 / 20.0, 11},
    {6, 0.0, 0},   {6, 0.6, 3},  {6, 1.0, 5},   {2, 1.0, 1},    {2, 0.0, 0},    {2, 0.49, 0},
  };
  // With 21 frames, 0.024 × 20 = 0.48 rounds to 0 and 0.026 × 20 = 0.52 to 1; with 6, 0.6 × 5 = 3;
  // with 2, 0.49 rounds to 0.
  for (const auto& c : cases)
  {
    // Built in memory so the rule is tested apart from any resource.
    IBitmap bitmap(std::make_shared<const APIBitmap>(RasterImage(2, 2 * c.Frames), 1), c.Frames, false);
    IBitmapControl control(0, 0, bitmap);
    EXPECT_EQ(control.FrameForValue(c.Value), c.Frame) << c.Frames << " " << c.Value;
  }
}

TEST_F(EditorTest, ControlsShowTheParametersAsTheEditorOpens)
{
  // Set before opening, so the controls must take current values as the editor opens.
  mHost->SetParam(kMidGainLeft, 13);
  mHost->SetParam(kHighFreqLeft, 4);
  IGraphics& g = Open();
  (void)g;
  const struct
  {
    int Param;
    int Frame;
  } cases[] = {{kLowGainLeft, 10}, {kMidGainLeft, 13}, {kLowFreqLeft, 0}, {kHighFreqLeft, 4},
               {kBypassLeft, 1},   {kMidSide, 0},      {kLink, 1}};
  // Frames equal steps, e.g. step 13 of 20 is frame 13; the defaults show frame 10 for low gain
  // and 1 for Bypass Left and Link.
  for (const auto& c : cases)
  {
    const auto& control = dynamic_cast<const IBitmapControl&>(ControlOf(c.Param));
    EXPECT_EQ(control.FrameForValue(control.GetValue()), c.Frame) << c.Param;
  }
}

TEST_F(EditorTest, KnobDragOverFourTimesItsHeightSweepsTheRange)
{
  IGraphics& g = Open();
  // The low-gain knob is 122 pixels high: 488 pixels sweep its 20 steps, 24.4 pixels a step.
  const struct
  {
    std::vector<float> Moves; // pixels, down is positive
    int Step;                 // from step 10
  } cases[] = {
    {{-12.f}, 10}, // under half a step
    {{-13.f}, 11}, // over half a step
    {{-25.f}, 11},
    {{-244.f}, 20},
    {{-1000.f}, 20},
    {{488.f}, 0},
    {{-10.f, -10.f, -10.f, -10.f, -10.f}, 12}, // 50 pixels in small moves: 10 + 2.05 steps
    {{-300.f, 300.f}, 8},                      // past the top, which clips, and back down
  };
  // At 24.4 pixels a step: 12 px is 0.49 step and rounds back to 10, 13 px is 0.53 and gives 11;
  // -300 clips at 20, then 300 px down is 12.3 steps to 7.7, rounding to 8. Small moves add up
  // unrounded: 50 px is 2.05 steps.
  for (const auto& c : cases)
  {
    mHost->SetParam(kLowGainLeft, 10);
    // Pushes the reset value to the control so each case starts from step 10.
    mProbe->SendCurrentParamValuesToEditor();
    // (140, 110) lies inside the low-gain knob, 83 to 205 across and 53 to 175 down.
    Drag(g, 140, 110, c.Moves);
    EXPECT_EQ(mHost->ParamValue(kLowGainLeft), c.Step) << c.Moves.size() << " " << c.Moves[0];
    // The control holds the normalised value, step / 20.
    EXPECT_DOUBLE_EQ(ControlOf(kLowGainLeft).GetValue(), c.Step / 20.0);
  }
}

TEST_F(EditorTest, AnEditReachesTheHostAndThePluginWithSourceUI)
{
  IGraphics& g = Open();
  // Drops changes recorded while opening.
  mProbe->Sources.clear();
  // (300, 110) hits the mid-gain knob; 10 px up is 0.56 step, rounding to 11.
  Drag(g, 300, 110, {-10.f}); // mid-gain knob, 90 pixels: 18 pixels a step
  EXPECT_EQ(mHost->ParamValue(kMidGainLeft), 11);
  // Step 11 is +0.5 dB in the gain table.
  EXPECT_EQ(pelmor_test::PelmorTestAccess::MemberCopy(*mProbe, kMidGainLeft), 0.5);
  // One begin, edit, end sequence carrying the normalised 11 / 20 = 0.55.
  const std::vector<std::string> expected = {"begin 4", "edit 4 " + std::to_string(11 / 20.0), "end 4"};
  EXPECT_EQ(mProbe->HostEvents, expected);
  ASSERT_EQ(mProbe->Sources.size(), 1u);
  EXPECT_EQ(mProbe->Sources[0], std::make_pair(static_cast<int>(kMidGainLeft), iplug::kUI));
}

TEST_F(EditorTest, AClickTogglesASwitch)
{
  IGraphics& g = Open();
  const struct
  {
    int Param;
    std::vector<double> Values; // after each click
  } cases[] = {{kMidSide, {1, 0, 1}}, {kBypassRight, {0, 1}}, {kLink, {0}}};
  // Defaults are Mid-Side 0, Bypass Right 1 and Link 1, so each click flips from there.
  for (const auto& c : cases)
  {
    const IRECT r = ControlOf(c.Param).GetRECT();
    for (double v : c.Values)
    {
      // Press and release 5 pixels inside the switch's corner.
      g.OnMouseDown(r.L + 5, r.T + 5, {true, false});
      g.OnMouseUp(r.L + 5, r.T + 5, {});
      EXPECT_EQ(mHost->ParamValue(c.Param), v) << c.Param;
      EXPECT_EQ(ControlOf(c.Param).GetValue(), v);
    }
  }
  // The plug-in's copy follows the last Mid-Side click.
  EXPECT_EQ(pelmor_test::PelmorTestAccess::MemberCopy(*mProbe, kMidSide), 1);
}

TEST_F(EditorTest, TheGripRescalesWithoutANewLayout)
{
  IGraphics& g = Open();
  const IRECT knob = ControlOf(kLowGainLeft).GetRECT();
  // The press is at (1250, 350) of a scale-1 window; window pixels equal unscaled ones there.
  auto dragGrip = [&](float toX, float toY) {
    // Hovering the grip must switch the cursor and make the grip opaque.
    g.OnMouseOver(1250, 350, {});
    EXPECT_TRUE(g.WantsResizeCursor());
    EXPECT_EQ(g.GetCornerResizer()->CurrentColor(), IColor(255, 0, 0, 0));
    g.OnMouseDown(1250, 350, {true, false});
    g.OnMouseDrag(toX, toY, toX - 1250, toY - 350, {true, false});
    // The release point is converted back to unscaled pixels.
    g.OnMouseUp(toX / g.GetTotalScale(), toY / g.GetTotalScale(), {});
  };
  const struct
  {
    float ToX, ToY; // window pixels; the press is at (1250, 350) of a scale-1 window
    float Scale;
  } cases[] = {{1875, 525, 1.5f}, {1875, 700, 1.5f}, {5000, 5000, 2.f}, {100, 100, 0.5f}, {1250, 350, 1.f}};
  // Rows show the scale as the smaller drag ratio, bounded to 0.5 to 2: 1875 / 1250 = 1.5; with
  // 700 / 350 = 2 the smaller 1.5 wins; 5000 gives 2 and 100 gives 0.5.
  for (const auto& c : cases)
  {
    // Each case starts from scale 1.
    g.Resize(1258, 359, 1.f);
    dragGrip(c.ToX, c.ToY);
    EXPECT_FLOAT_EQ(g.GetDrawScale(), c.Scale) << c.ToX;
    EXPECT_EQ(g.Width(), 1258);
    EXPECT_EQ(g.Height(), 359);
    // Only the window grows: 1258 × 1.5 = 1887.
    EXPECT_EQ(g.WindowWidth(), static_cast<int>(std::lround(1258 * c.Scale)));
    EXPECT_EQ(ControlOf(kLowGainLeft).GetRECT(), knob);
    EXPECT_EQ(g.GetCornerResizer()->GetRECT(), IRECT(1238, 339, 1258, 359));
  }
  // A single layout served all five rescales.
  EXPECT_EQ(mLayouts, 1);
  EXPECT_EQ(g.NControls(), 19);
}

TEST_F(EditorTest, RememberedSizeSurvivesCloseSaveAndRestore)
{
  IGraphics& g = Open();
  mProbe->Resize(1258, 359, 1.5f);
  EXPECT_EQ(g.GetDrawScale(), 1.5f);
  // Closing stores the editor's size as remembered.
  mProbe->CloseWindow();
  EXPECT_EQ(mProbe->GetRememberedScale(), 1.5f);

  iplug::IByteChunk chunk;
  ASSERT_TRUE(mProbe->SerializeState(chunk));
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.f;
  // Each Get returns the position after what it read, so width, height and scale come from offsets
  // 0, 4 and 8.
  chunk.Get(&scale, chunk.Get(&height, chunk.Get(&width, 0)));
  EXPECT_EQ(width, 1258);
  EXPECT_EQ(height, 359);
  EXPECT_EQ(scale, 1.5f);

  EditorProbe restored;
  // Reuses the counting layout so the second instance can open a window.
  restored.mLayoutEditorFunc = mProbe->mLayoutEditorFunc;
  EXPECT_EQ(restored.UnserializeState(chunk, 0), chunk.Size());
  restored.OpenWindow(nullptr);
  ASSERT_NE(restored.GetUI(), nullptr);
  EXPECT_EQ(restored.GetUI()->GetDrawScale(), 1.5f);
  // 1258 × 1.5 = 1887.
  EXPECT_EQ(restored.GetUI()->WindowWidth(), 1887);
  // A restore while the editor is open resizes it at once.
  iplug::IByteChunk other;
  // Same parameter bytes from offset 12, but editor fields at scale 1.
  const int32_t w = 1258;
  const int32_t h = 359;
  const float one = 1.f;
  other.Put(&w);
  other.Put(&h);
  other.Put(&one);
  other.PutBytes(chunk.GetData() + 12, chunk.Size() - 12);
  EXPECT_EQ(restored.UnserializeState(other, 0), other.Size());
  EXPECT_EQ(restored.GetUI()->GetDrawScale(), 1.f);
  restored.CloseWindow();
}

TEST_F(EditorTest, ALinkCopyReachesAnOpenEditorWithinOneIdleTick)
{
  Open();
  mHost->SetParam(kLink, 1);
  // Left-hand values that differ from the right defaults, so the copy shows.
  mHost->SetParam(kLowGainLeft, 15);
  mHost->SetParam(kHighFreqLeft, 2);
  pelmor_test::StereoSignal block = pelmor_test::MakeTestSignal(64);
  // The Link copy happens during Process.
  mHost->Process(block, 64);
  EXPECT_EQ(mHost->ParamValue(kLowGainRight), 15);
  EXPECT_EQ(ControlOf(kLowGainRight).GetValue(), 0.5); // not yet shown
  // Firing the idle timer delivers the pending refresh.
  mProbe->GetIdleTimer().Fire();
  EXPECT_EQ(ControlOf(kLowGainRight).GetValue(), 15 / 20.0);
  // High frequency has 6 frames, so step 2 shows as 2 / 5.
  EXPECT_EQ(ControlOf(kHighFreqRight).GetValue(), 2 / 5.0);
}

TEST_F(EditorTest, OffscreenRenderHasTheWindowSizeAtEveryDrawScale)
{
  IGraphics& g = Open();
  for (float scale : {0.5f, 1.f, 1.5f, 2.f})
  {
    mProbe->Resize(1258, 359, scale);
    g.SetAllControlsDirty();
    g.Draw();
    // The frame is the window size, rounded: 359 × 1.5 = 538.5 becomes 539.
    EXPECT_EQ(g.GetFrame().mWidth, static_cast<int>(std::lround(1258 * scale)));
    EXPECT_EQ(g.GetFrame().mHeight, static_cast<int>(std::lround(359 * scale)));
  }
  // At draw scale 2 the background's pixels are the image's own, unfiltered.
  mProbe->Resize(1258, 359, 2.f);
  g.SetAllControlsDirty();
  g.Draw();
  // Same name and scale as the layout's, so the cached image comes back.
  const IBitmap bg = g.LoadBitmap("BG.png");
  const RasterImage& source = bg.GetAPIBitmap()->GetImage();
  // At scale 2 one window pixel is one image pixel, so the same coordinates index both images.
  for (auto [x, y] : {std::pair{5, 5}, std::pair{1200, 20}, std::pair{2400, 700}})
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(g.GetFrame().Pixel(x, y)[c], source.Pixel(x, y)[c]) << x << "," << y;
}
} // namespace
