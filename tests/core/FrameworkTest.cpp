// The framework stand-in: parameter constraint and conversions, byte-chunk
// reads, channel-configuration parsing, editor size handling, and the
// processor's buffers (conversion, slicing, silence, pass-through).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "IByteChunk.h"
#include "IParam.h"
#include "IPlugHeadless.h"

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A gain-like parameter: steps 0 to 20, default 10.
struct GainParam : iplug::IParam
{
  // The arguments here are the name, the default 10, and then the range 0 to 20, as the default
  // and clamping cases below confirm.
  GainParam() { InitInt("Gain", 10, 0, 20); }
};

TEST(IParamTest, InitIntGivesASteppedIntegerParameter)
{
  const GainParam param;
  EXPECT_EQ(param.Type(), iplug::IParam::kTypeInt);
  EXPECT_EQ(param.GetFlags(), iplug::IParam::kFlagStepped);
  EXPECT_TRUE(param.GetCanAutomate());
  EXPECT_EQ(param.Unit(), 21);
  EXPECT_EQ(param.GetDisplayPrecision(), 0);
  EXPECT_EQ(param.GetStep(), 1.0);
  EXPECT_EQ(param.Value(), 10.0);
  EXPECT_STREQ(param.GetLabel(), "");
  EXPECT_STREQ(param.GetGroup(), "");
}

TEST(IParamTest, NameFieldKeepsThirtyOneCharacters)
{
  iplug::IParam param;
  const std::string longName(40, 'x');
  param.InitInt(longName.c_str(), 0, 0, 1);
  // A 40-character name comes back as its first 31 characters, so a long name is cut short, not
  // refused.
  EXPECT_EQ(std::string(param.GetName()), std::string(31, 'x'));
}

TEST(IParamTest, ConstrainRoundsHalvesAwayFromZeroAndClamps)
{
  const GainParam param;
  const struct
  {
    double In;
    double Out;
  } cases[] = {{10.4, 10}, {10.5, 11}, {2.5, 3}, {9.5, 10}, {25, 20},  {-3, 0},
               {-0.5, 0},  {0.49, 0},  {kInf, 20}, {-kInf, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(param.Constrain(c.In), c.Out) << c.In;
  EXPECT_TRUE(std::isnan(param.Constrain(kNaN))) << "passes through unchanged";
}

TEST(IParamTest, NormalisedValuesBothWays)
{
  GainParam gain;
  iplug::IParam freq;
  freq.InitInt("Freq", 0, 0, 5);
  iplug::IParam toggle;
  toggle.InitInt("Switch", 0, 0, 1);
  const struct
  {
    iplug::IParam* Param;
    double Normalized;
    double Plain;
  } cases[] = {{&gain, 0.525, 11}, {&gain, 0.475, 10}, {&gain, 0.5, 10}, {&gain, 1.7, 20},
               {&freq, 0.5, 3},    {&toggle, 0.5, 1},  {&toggle, 0.49, 0}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(c.Param->FromNormalized(c.Normalized), c.Plain) << c.Normalized;
    c.Param->SetNormalized(c.Normalized);
    EXPECT_EQ(c.Param->Value(), c.Plain);
  }
  EXPECT_TRUE(std::isnan(gain.FromNormalized(kNaN)));
  // The last gain case left the value at 20, so reading 20 after a NaN shows that SetNormalized
  // ignored it rather than storing or clamping it.
  gain.SetNormalized(kNaN);
  EXPECT_EQ(gain.Value(), 20.0) << "keeps the value it had";
  // The reverse divides by the range: 11 / 20 is 0.55 and 1 / 5 is 0.2, while 30 lies past the top
  // and gives 1.0.
  EXPECT_EQ(gain.ToNormalized(11), 0.55);
  EXPECT_EQ(gain.ToNormalized(30), 1.0);
  EXPECT_EQ(freq.ToNormalized(1), 0.2);
}

TEST(IParamTest, ValueTextIsTheStepNumber)
{
  const GainParam param;
  char text[16];
  const struct
  {
    double Value;
    const char* Text;
  } cases[] = {{0, "0"}, {10, "10"}, {10.5, "11"}, {20, "20"}, {99, "20"}};
  for (const auto& c : cases)
  {
    param.GetDisplay(c.Value, text, sizeof(text));
    EXPECT_STREQ(text, c.Text);
  }
}

TEST(IByteChunkTest, ReadsSucceedOnlyInsideTheChunk)
{
  iplug::IByteChunk chunk;
  const int32_t word = 0x01020304;
  ASSERT_TRUE(chunk.Put(&word));
  ASSERT_TRUE(chunk.Put(&word));
  const struct
  {
    int Pos;
    int Result;
  } cases[] = {{0, 4}, {4, 8}, {5, -1}, {8, -1}, {-1, -1}, {std::numeric_limits<int>::max(), -1}};
  for (const auto& c : cases)
  {
    int32_t value = 7;
    EXPECT_EQ(chunk.Get(&value, c.Pos), c.Result) << c.Pos;
    // A failed read still writes 0 over the 7 placed beforehand, so the caller never keeps a stale
    // value.
    EXPECT_EQ(value, c.Result < 0 ? 0 : word);
  }
  // Put writes the word's bytes lowest first, as the expected bytes 4, 3, 2, 1 show.
  const uint8_t littleEndian[] = {4, 3, 2, 1};
  EXPECT_EQ(std::memcmp(chunk.GetData(), littleEndian, 4), 0);
}

TEST(ParseChannelIOTest, ConfigurationsAndMaxima)
{
  const struct
  {
    const char* Text;
    int NConfigs;
    int MaxIn, MaxOut, MaxInBuses, MaxOutBuses;
  } cases[] = {{"1-1 2-2", 2, 2, 2, 1, 1},
               {"2.1-2", 1, 3, 2, 2, 1},
               {"1-1 x-2 2-", 1, 1, 1, 1, 1},
               {"", 0, 0, 0, 0, 0}};
  for (const auto& c : cases)
  {
    std::vector<iplug::IOConfig> configs;
    int maxIn = -1, maxOut = -1, maxInBuses = -1, maxOutBuses = -1;
    EXPECT_EQ(iplug::IPluginBase::ParseChannelIO(c.Text, configs, maxIn, maxOut, maxInBuses, maxOutBuses),
              c.NConfigs)
      << c.Text;
    EXPECT_EQ(static_cast<int>(configs.size()), c.NConfigs) << c.Text;
    EXPECT_EQ(maxIn, c.MaxIn) << c.Text;
    EXPECT_EQ(maxOut, c.MaxOut) << c.Text;
    EXPECT_EQ(maxInBuses, c.MaxInBuses) << c.Text;
    EXPECT_EQ(maxOutBuses, c.MaxOutBuses) << c.Text;
  }
}

TEST(PluginBaseTest, KeepsConfigurationNamesUpTo128Characters)
{
  const std::string longName(200, 'n');
  iplug::PluginConfig config;
  config.PluginName = longName.c_str();
  config.MakerName = "Maker";
  // Each byte of the version becomes one field of the text, so 0x010203 reads 1.2.3.
  config.VendorVersion = 0x010203;
  const iplug::IPluginBase base(config);
  EXPECT_EQ(std::string(base.GetPluginName()), std::string(128, 'n'));
  EXPECT_STREQ(base.GetMfrName(), "Maker");
  EXPECT_EQ(base.GetPluginVersionText(), "1.2.3");
  EXPECT_EQ(base.GetHost(), -1);
}

// An editor delegate with a stand-in for an open editor.
class FakeEditorDelegate : public iplug::IEditorDelegate
{
public:
  FakeEditorDelegate()
    : IEditorDelegate(0)
  {
    // The cases below show the argument order: width is held between 629 and 2516, and height
    // between 179 and 718.
    SetEditorSizeLimits(2516, 629, 718, 179);
  }
  bool IsEditorOpen() const override { return Open; }
  void GetOpenEditorSize(int& w, int& h, float& s) const override
  {
    w = Width;
    h = Height;
    s = Scale;
  }
  void ResizeOpenEditor(int w, int h, float s) override
  {
    Width = w;
    Height = h;
    Scale = s;
  }
  bool Open = false;
  // The live size starts at 1258 by 359 at scale 1, the same default editor size that Pelmor's
  // configuration reports.
  int Width = 1258;
  int Height = 359;
  float Scale = 1.0f;
};

TEST(EditorDelegateTest, ResizeClampsToTheLimits)
{
  FakeEditorDelegate editor;
  editor.Open = true;
  const struct
  {
    int W, H;
    float S;
    int ExpectW, ExpectH;
    float ExpectS;
  } cases[] = {{5000, 1000, 1.0f, 2516, 718, 1.0f},
               {100, 100, 1.5f, 629, 179, 1.5f},
               {-4, 400, 9.0f, 629, 400, 2.0f},
               {1258, 359, std::numeric_limits<float>::quiet_NaN(), 1258, 359, 1.0f}};
  for (const auto& c : cases)
  {
    editor.Resize(c.W, c.H, c.S);
    EXPECT_EQ(editor.Width, c.ExpectW);
    EXPECT_EQ(editor.Height, c.ExpectH);
    EXPECT_EQ(editor.Scale, c.ExpectS);
  }
}

TEST(EditorDelegateTest, EditorStateFollowsTheOpenEditorOrTheRememberedSize)
{
  FakeEditorDelegate editor;
  editor.RememberEditorSize(700, 200, 0.75f);
  iplug::IByteChunk closed;
  editor.SerializeEditorState(closed);
  editor.Open = true;
  iplug::IByteChunk open;
  editor.SerializeEditorState(open);

  int32_t w = 0, h = 0;
  float s = 0;
  int pos = closed.Get(&w, 0);
  pos = closed.Get(&h, pos);
  // The state is two 32-bit ints and a float, so the third read ends at byte 12. A closed editor
  // writes the remembered size; an open one writes its live size.
  EXPECT_EQ(closed.Get(&s, pos), 12);
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 200);
  EXPECT_EQ(s, 0.75f);
  pos = open.Get(&w, 0);
  pos = open.Get(&h, pos);
  open.Get(&s, pos);
  EXPECT_EQ(w, 1258);
  EXPECT_EQ(h, 359);
  EXPECT_EQ(s, 1.0f);

  // Closing remembers the live size; opening applies the remembered one.
  editor.Scale = 1.5f;
  editor.RememberOpenEditorSize();
  EXPECT_EQ(editor.GetRememberedScale(), 1.5f);
  editor.RememberEditorSize(5000, 100, 1.25f);
  // When applied, the remembered 5000 by 100 clamps to 2516 by 179, while its scale of 1.25 is
  // kept as it stands.
  editor.ApplyRememberedEditorSize();
  EXPECT_EQ(editor.Width, 2516);
  EXPECT_EQ(editor.Height, 179);
  EXPECT_EQ(editor.Scale, 1.25f);
}

// A processor that records the pointers and frame counts its hook receives and
// otherwise copies through (the framework default).
class RecordingProcessor : public iplug::IPlugHeadless
{
public:
  RecordingProcessor()
    : IPlugHeadless(iplug::InstanceInfo{}, MakeConfig())
  {
  }
  static iplug::PluginConfig MakeConfig()
  {
    iplug::PluginConfig config;
    config.ChannelIO = "1-1 2-2";
    return config;
  }
  void ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) override
  {
    Frames.push_back(nFrames);
    SecondInput.assign(inputs[1], inputs[1] + nFrames);
    IPlugHeadless::ProcessBlock(inputs, outputs, nFrames);
    // Output 1 is rewritten after the default copy, so the tests can tell the channels apart and
    // check the float conversion on a mixed value.
    for (int i = 0; i < nFrames; ++i)
      outputs[1][i] = inputs[0][i] * 0.5 + inputs[1][i];
  }
  std::vector<int> Frames;
  std::vector<double> SecondInput;
};

TEST(ProcessorTest, LongBlocksAreSlicedToTheBlockSize)
{
  RecordingProcessor processor;
  processor.SetupProcessing(48000, 64);
  std::vector<double> in(150, 0.25), out(150, 9.0);
  double* ins[] = {in.data(), in.data()};
  double* outs[] = {out.data(), out.data()};
  // Output 1 is left unconnected. The vector out still ends as the copied 0.25 everywhere, so the
  // hook's write to its second output never reaches out.
  outs[1] = nullptr;
  processor.ProcessFloat64(ins, outs, 150);
  // With a block size of 64, the 150 frames reach the hook as 64, 64 and the remaining 22.
  EXPECT_EQ(processor.Frames, (std::vector<int>{64, 64, 22}));
  EXPECT_EQ(out, std::vector<double>(150, 0.25));
}

TEST(ProcessorTest, NoScratchMeansSilenceAndZeroFramesStillCallTheHook)
{
  RecordingProcessor processor;
  std::vector<float> in(8, 0.5f), out(8, 3.0f);
  float* ins[] = {in.data(), in.data()};
  float* outs[] = {out.data(), out.data()};
  // Without SetupProcessing there is no scratch, so the outputs are zeroed and the hook is not
  // called. A zero-frame call still reaches the hook once, with 0.
  processor.ProcessFloat32(ins, outs, 8);
  EXPECT_EQ(out, std::vector<float>(8, 0.0f));
  EXPECT_TRUE(processor.Frames.empty());
  processor.ProcessFloat32(ins, outs, 0);
  EXPECT_EQ(processor.Frames, std::vector<int>{0});
}

TEST(ProcessorTest, Float32BuffersAreConvertedBothWays)
{
  RecordingProcessor processor;
  processor.SetupProcessing(48000, 16);
  std::vector<float> left = {0.1f, -0.2f, 0.3f}, right = {1.0f, 2.0f, 4.0f};
  std::vector<float> outLeft(3), outRight(3);
  float* ins[] = {left.data(), right.data()};
  float* outs[] = {outLeft.data(), outRight.data()};
  processor.ProcessFloat32(ins, outs, 3);
  for (int i = 0; i < 3; ++i)
  {
    EXPECT_EQ(outLeft[i], left[i]);
    // The expected right sample is computed in double and then cast to float, so it must match the
    // processor's conversion exactly.
    EXPECT_EQ(outRight[i], static_cast<float>(static_cast<double>(left[i]) * 0.5 + right[i]));
  }
}

TEST(ProcessorTest, AnUnconnectedInputReadsSilenceAfterStereoBlocks)
{
  RecordingProcessor processor;
  processor.SetupProcessing(48000, 4);
  std::vector<float> in(4, 0.5f), out(4);
  float* ins[] = {in.data(), in.data()};
  float* outs[] = {out.data(), out.data()};
  processor.ProcessFloat32(ins, outs, 4);
  EXPECT_EQ(processor.SecondInput, std::vector<double>(4, 0.5));
  processor.SetChannelLayout(1, 1);
  // The array ins still points at 0.5 data, but with one input channel the second input reads
  // zeros.
  processor.ProcessFloat32(ins, outs, 4);
  EXPECT_EQ(processor.SecondInput, std::vector<double>(4, 0.0));
}

TEST(ProcessorTest, PassThroughCopiesInputsAndSilencesTheRest)
{
  RecordingProcessor processor;
  processor.SetupProcessing(48000, 4);
  processor.SetChannelLayout(1, 2);
  std::vector<double> in = {1, 2, 3}, outLeft(3, 9.0), outRight(3, 9.0);
  double* ins[] = {in.data(), nullptr};
  double* outs[] = {outLeft.data(), outRight.data()};
  processor.AttachBuffers(iplug::kInput, 0, 1, ins, 3);
  processor.AttachBuffers(iplug::kOutput, 0, 2, outs, 3);
  // Output 0 copies the single input, output 1 has no input and is zeroed, and pass-through never
  // calls the hook.
  processor.PassThroughBuffers(0.0, 3);
  EXPECT_EQ(outLeft, in);
  EXPECT_EQ(outRight, std::vector<double>(3, 0.0));
  EXPECT_TRUE(processor.Frames.empty());
}

TEST(ProcessorTest, SampleRateMustBePositiveAndFinite)
{
  RecordingProcessor processor;
  EXPECT_EQ(processor.GetSampleRate(), 44100.0);
  // Zero, negative, NaN and infinite rates are each refused; a positive finite rate such as 96000
  // is taken.
  for (double rate : {0.0, -48000.0, kNaN, kInf})
    EXPECT_FALSE(processor.SetSampleRate(rate));
  EXPECT_TRUE(processor.SetSampleRate(96000.0));
  EXPECT_EQ(processor.GetSampleRate(), 96000.0);
  EXPECT_FALSE(processor.SetBlockSize(-1));
}

// The idle timer drains queued values to the editor, then runs the idle hook.
class QueueProbe : public RecordingProcessor
{
public:
  void SendParamValueToEditor(int paramIdx, double value, bool normalized) override
  {
    Sent.push_back({paramIdx, value, normalized});
  }
  // Records how many values had been sent when the hook ran, which proves that draining comes
  // first.
  void OnIdleTick() override { IdleTicksAfter = static_cast<int>(Sent.size()); }
  struct Item
  {
    int Index;
    double Value;
    bool Normalized;
  };
  std::vector<Item> Sent;
  int IdleTicksAfter = -1;
};

TEST(APIBaseTest, IdleTimerDrainsTheQueueBeforeTheIdleHook)
{
  QueueProbe probe;
  EXPECT_EQ(probe.GetIdleTimer().IntervalMs(), 20);
  for (int i = 0; i < 600; ++i)
    probe.QueueParamValueForEditor(i, i * 0.5, true);
  probe.GetIdleTimer().Fire();
  // One tick sends at most 512 of the 600 queued values, in queue order, so Sent[3] is index 3
  // with value 1.5.
  ASSERT_EQ(probe.Sent.size(), 512u);
  EXPECT_EQ(probe.Sent[3].Index, 3);
  EXPECT_EQ(probe.Sent[3].Value, 1.5);
  EXPECT_EQ(probe.IdleTicksAfter, 512);
  probe.QueueParamValueForEditor(7, 0.25, false);
  probe.GetIdleTimer().Fire();
  // The newly queued entry is the last one sent, and it keeps its non-normalised flag.
  EXPECT_EQ(probe.Sent.back().Index, 7);
  EXPECT_FALSE(probe.Sent.back().Normalized);
}

} // namespace
