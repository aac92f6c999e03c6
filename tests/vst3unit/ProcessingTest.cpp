// What hosts really send to process: blocks longer than announced, blocks before set-up,
// empty or missing buses, silent channels, odd automation points and bad set-ups.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "InProcessHost.h"

namespace vst3unit
{
namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// A stereo block of a fixed, deterministic signal, in either sample type.
template <typename T>
struct StereoBlock
{
  // The input is a sine on the left and a half-amplitude cosine on the right. Outputs are filled
  // with -7, so any sample the plug-in never wrote can be seen. With outputsToo false, the output
  // bus has zero channels.
  explicit StereoBlock(int frames, bool outputsToo = true)
    : In(2, std::vector<T>(static_cast<size_t>(frames)))
    , Out(2, std::vector<T>(static_cast<size_t>(frames), T(-7)))
  {
    for (int i = 0; i < frames; ++i)
    {
      In[0][static_cast<size_t>(i)] = static_cast<T>(std::sin(0.01 * i));
      In[1][static_cast<size_t>(i)] = static_cast<T>(std::cos(0.013 * i) * 0.5);
    }
    // Data points at Inputs and Outputs, and those point into In and Out. A StereoBlock must
    // therefore stay where it was built and not be copied or moved.
    InPtrs = {In[0].data(), In[1].data()};
    OutPtrs = {Out[0].data(), Out[1].data()};
    Inputs.numChannels = 2;
    Inputs.silenceFlags = 0;
    Outputs.numChannels = outputsToo ? 2 : 0;
    Outputs.silenceFlags = 0;
    // Only the buffer field that matches T is set. The other stays null from value-initialisation.
    if constexpr (std::is_same_v<T, float>)
    {
      Inputs.channelBuffers32 = InPtrs.data();
      Outputs.channelBuffers32 = OutPtrs.data();
    }
    else
    {
      Inputs.channelBuffers64 = InPtrs.data();
      Outputs.channelBuffers64 = OutPtrs.data();
    }
    // In order: realtime mode, sample size, frame count, one input and one output bus, the two
    // buses, then null for parameter changes, events and the process context.
    Data = ProcessData{kRealtime, std::is_same_v<T, float> ? kSample32 : kSample64, frames, 1, 1, &Inputs, &Outputs,
                       nullptr, nullptr, nullptr, nullptr, nullptr};
  }

  std::vector<std::vector<T>> In;
  std::vector<std::vector<T>> Out;
  std::vector<T*> InPtrs;
  std::vector<T*> OutPtrs;
  AudioBusBuffers Inputs{};
  AudioBusBuffers Outputs{};
  ProcessData Data{};
};

// The same 3000-frame block goes to an instance announced at 3000 and to one announced at 64. The
// outputs must be bit-identical, so the longer block must be processed in full.
template <typename T>
void ExpectLongBlocksEqualAnnouncedOnes(int32 sampleSize)
{
  constexpr int kFrames = 3000;
  Instance announced;
  Instance small;
  ASSERT_EQ(announced.Setup(kFrames, sampleSize), kResultOk);
  ASSERT_EQ(small.Setup(64, sampleSize), kResultOk);
  StereoBlock<T> a(kFrames);
  StereoBlock<T> b(kFrames);
  ASSERT_EQ(announced.Processor->process(a.Data), kResultOk);
  ASSERT_EQ(small.Processor->process(b.Data), kResultOk);
  EXPECT_EQ(a.Out, b.Out);
}

TEST(Processing, BlocksLongerThanAnnouncedGiveTheSameOutput)
{
  ExpectLongBlocksEqualAnnouncedOnes<float>(kSample32);
  ExpectLongBlocksEqualAnnouncedOnes<double>(kSample64);
}

TEST(Processing, BeforeSetupTheOutputIsSilentAndAutomationStillApplies)
{
  Instance instance;
  ParameterChanges changes;
  changes.Add(kMidGainLeft, {{0, 0.9}});
  StereoBlock<double> block(32);
  block.Data.inputParameterChanges = &changes;
  EXPECT_EQ(instance.Processor->process(block.Data), kResultOk);
  // Without setupProcessing the output is all zeros. The point at offset 0 with 0.9 still sets mid
  // gain to 18.0.
  EXPECT_EQ(block.Out[0], std::vector<double>(32, 0.0));
  EXPECT_EQ(instance.Plug->GetParam(kMidGainLeft)->Value(), 18.0);
}

TEST(Processing, OddBusesAreAnsweredWithoutTouchingMemory)
{
  struct Case
  {
    const char* name;
    int32 numInputs;
    int32 numOutputs;
    bool nullInputs;
    bool nullChannels;
    int32 inChannels;
    int32 outChannels;
  };
  // Each case gets a fresh instance. The test requires only kResultOk, so any bad memory access
  // would show up as a crash rather than as a wrong result.
  const Case cases[] = {
    {"no buses", 0, 0, false, false, 2, 2},
    {"bus arrays missing", 1, 1, true, false, 2, 2},
    {"channel arrays missing", 1, 1, false, true, 2, 2},
    {"zero channels", 1, 1, false, false, 0, 0},
    {"more channels than the plug-in has", 1, 1, false, false, 2, 2},
    {"negative channel count", 1, 1, false, false, -3, -3},
  };
  for (const Case& c : cases)
  {
    Instance instance;
    ASSERT_EQ(instance.Setup(128), kResultOk);
    StereoBlock<double> block(128);
    block.Data.numInputs = c.numInputs;
    block.Data.numOutputs = c.numOutputs;
    block.Inputs.numChannels = c.inChannels;
    block.Outputs.numChannels = c.outChannels;
    // Both bus arrays are set to null while the bus counts stay at 1.
    if (c.nullInputs)
      block.Data.inputs = block.Data.outputs = nullptr;
    if (c.nullChannels)
      block.Inputs.channelBuffers64 = block.Outputs.channelBuffers64 = nullptr;
    EXPECT_EQ(instance.Processor->process(block.Data), kResultOk) << c.name;
  }
}

TEST(Processing, SilentInputChannelsReadAsZeros)
{
  Instance flagged;
  Instance zeroed;
  ASSERT_EQ(flagged.Setup(256), kResultOk);
  ASSERT_EQ(zeroed.Setup(256), kResultOk);
  StereoBlock<double> a(256);
  StereoBlock<double> b(256);
  // Bit 1 marks channel 1, the right one. Block b zeroes that buffer instead. Equal outputs show
  // that the flag counts and the buffer contents do not.
  a.Inputs.silenceFlags = 0b10; // right channel declared silent; its buffer holds a signal
  std::fill(b.In[1].begin(), b.In[1].end(), 0.0);
  ASSERT_EQ(flagged.Processor->process(a.Data), kResultOk);
  ASSERT_EQ(zeroed.Processor->process(b.Data), kResultOk);
  EXPECT_EQ(a.Out, b.Out);
  // The output silence flags must stay 0, so the outputs are not reported as silent.
  EXPECT_EQ(a.Outputs.silenceFlags, 0u);
}

TEST(Processing, PointsThatAreNotNumbersAreIgnored)
{
  Instance instance;
  ASSERT_EQ(instance.Setup(64), kResultOk);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  ParameterChanges changes;
  // Both queues arrive in a block of zero frames. The NaN points must neither move low gain from
  // 10.0 nor turn bypass on.
  changes.Add(kLowGainLeft, {{0, 0.0}, {5, nan}});
  changes.Add(iplug::kVst3BypassParamId, {{0, nan}});
  StereoBlock<double> block(0);
  block.Data.inputParameterChanges = &changes;
  ASSERT_EQ(instance.Processor->process(block.Data), kResultOk);
  EXPECT_EQ(instance.Plug->GetParam(kLowGainLeft)->Value(), 10.0);
  EXPECT_FALSE(instance.Plug->GetProcessingBypass());
  // A NaN set directly on the controller is refused with kResultFalse, and the plain value stays
  // the same.
  EXPECT_EQ(instance.Controller->setParamNormalized(kLowGainLeft, nan), kResultFalse);
  EXPECT_EQ(instance.Plug->GetParam(kLowGainLeft)->Value(), 10.0);
}

TEST(Processing, BadSetupsAreRefusedAndKeepThePreviousOne)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Each setup is bad in exactly one field: sample size 2 or -1, sample rate 0, NaN or negative,
  // or maximum block -1.
  const ProcessSetup setups[] = {
    {kRealtime, 2, 512, 48000.0},  {kRealtime, -1, 512, 48000.0}, {kRealtime, kSample32, 512, 0.0},
    {kRealtime, kSample32, 512, nan}, {kRealtime, kSample32, 512, -48000.0}, {kRealtime, kSample32, -1, 48000.0},
  };
  for (ProcessSetup setup : setups)
  {
    Instance instance;
    ASSERT_EQ(instance.Setup(512), kResultOk);
    // Each instance was first set up at 48 kHz with 512 frames. A refused setup must leave both
    // values as they were.
    EXPECT_EQ(instance.Processor->setupProcessing(setup), kResultFalse);
    EXPECT_EQ(instance.Plug->GetSampleRate(), 48000.0);
    EXPECT_EQ(instance.Plug->GetBlockSize(), 512);
  }
}

TEST(Processing, UnknownSampleSizeInABlockIsRefused)
{
  Instance instance;
  ASSERT_EQ(instance.Setup(64), kResultOk);
  StereoBlock<double> block(64);
  // 7 is neither kSample32 nor kSample64. process answers kInvalidArgument and writes nothing, so
  // the -7 fill remains.
  block.Data.symbolicSampleSize = 7;
  EXPECT_EQ(instance.Processor->process(block.Data), kInvalidArgument);
  EXPECT_EQ(block.Out[0], std::vector<double>(64, -7.0));
}
} // namespace
} // namespace vst3unit
