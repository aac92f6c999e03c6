// Audio through the binary interface: bit for bit the core's own processing of the same input
// (32-bit host samples converted exactly as a host's float reaches the core, 64-bit samples as
// they are), with automation, the host bypass, in-place and mono buses, silence flags, and the
// odd blocks real hosts send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Blocks.h"
#include "ModuleFixture.h"
#include "PelmorTestHost.h"
#include "StateBytes.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;

// Step counts of the plug-in's parameters in index order. ChangesFor turns a step into a
// normalized value as step / steps: parameter 4 at step 6 is 6 / 20 = 0.3, and parameter 6 at step
// 3 is 3 / 5 = 0.6. The last four have one step, so they take only 0 or 1.
constexpr double kSteps[kNumPluginParams] = {20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 1, 1, 1, 1};
// Frames in each case's input. A block pattern repeats until these are covered, so {512} gives
// five blocks of 512 and a last block of 440.
constexpr int kFrames = 3000;

// A parameter as an index into kSteps and a step between 0 and kSteps[Index]. The reference core
// takes the step as it is, while the module gets step / kSteps[Index] through ChangesFor.
struct Setting
{
  int Index;
  int Step;
};

// Two channels of host samples.
template <class Sample>
struct Audio
{
  // Always two channels, even on mono buses. Mono runs read and write only channel 0.
  std::vector<Sample> Channels[2];

  // Both channels are zero-filled to the same length, so an Audio made only with a frame count is
  // silent input or a blank output.
  explicit Audio(size_t frames = 0)
  {
    Channels[0].assign(frames, Sample(0));
    Channels[1].assign(frames, Sample(0));
  }
  // Channel 0 stands for both, since the constructor gives them equal lengths.
  size_t Frames() const { return Channels[0].size(); }
};

// The signal is made as doubles and cast once to Sample. For float this narrowing is the only
// rounding, so the reference widening those floats back sees exactly what the module got. The seed
// picks the signal, and each test uses its own seed.
template <class Sample>
Audio<Sample> TestInput(int frames, unsigned seed)
{
  const pelmor_test::StereoSignal signal = pelmor_test::MakeTestSignal(frames, seed);
  Audio<Sample> audio(static_cast<size_t>(frames));
  for (int i = 0; i < frames; ++i)
  {
    audio.Channels[0][static_cast<size_t>(i)] = static_cast<Sample>(signal.Left[static_cast<size_t>(i)]);
    audio.Channels[1][static_cast<size_t>(i)] = static_cast<Sample>(signal.Right[static_cast<size_t>(i)]);
  }
  return audio;
}

// Block lengths that cycle through `pattern` until `frames` are covered.
std::vector<int> BlockLengths(const std::vector<int>& pattern, int frames)
{
  std::vector<int> lengths;
  // The pattern must be non-empty with positive entries. Each pass takes the next entry, capped by
  // the frames left, so the last block may be shorter. For {64, 1, 37, 512, 3} over 3000 frames
  // there are four full cycles of 617 (2468 frames), then 64, 1, 37 and a last block of 430.
  for (size_t i = 0; frames > 0; ++i)
  {
    const int n = std::min(pattern[i % pattern.size()], frames);
    lengths.push_back(n);
    frames -= n;
  }
  return lengths;
}

// The core processing the same input as doubles: a host's float widened exactly, and the
// result narrowed back as the host's buffer takes it. Mono input feeds silence to the right.
class CoreReference
{
public:
  // Settings go straight to the core as steps before any block is processed. The module instead
  // receives them as changes at offset 0 of its first block.
  CoreReference(double sampleRate, const std::vector<Setting>& settings)
    : mHost(sampleRate, kMaxBlockFrames)
  {
    for (const Setting& setting : settings)
      mHost.SetParam(setting.Index, setting.Step);
  }

  // Runs one block of `frames` starting at `start`. Only `channels` channels are copied in, so for
  // mono the right strip reads the zeros `in[1]` was made with. Only those channels are copied
  // back, narrowed to Sample. Filter state carries from call to call, so the caller must replay
  // the module's blocks in order with the same lengths.
  template <class Sample>
  void Process(const Audio<Sample>& input, Audio<Sample>& output, size_t start, int frames, int channels)
  {
    std::vector<double> in[2] = {std::vector<double>(static_cast<size_t>(frames), 0.0),
                                 std::vector<double>(static_cast<size_t>(frames), 0.0)};
    std::vector<double> out[2] = {std::vector<double>(static_cast<size_t>(frames)),
                                  std::vector<double>(static_cast<size_t>(frames))};
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
        in[c][static_cast<size_t>(i)] = static_cast<double>(input.Channels[c][start + static_cast<size_t>(i)]);
    double* inputs[] = {in[0].data(), in[1].data()};
    double* outputs[] = {out[0].data(), out[1].data()};
    // Both arrays always hold two channels, whatever the bus width being modelled.
    mHost.ProcessBlock(inputs, outputs, frames);
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < frames; ++i)
        output.Channels[c][start + static_cast<size_t>(i)] = static_cast<Sample>(out[c][static_cast<size_t>(i)]);
  }

  pelmor_test::PelmorTestHost& Host() { return mHost; }

private:
  pelmor_test::PelmorTestHost mHost;
};

// Fixture for audio tests. Each test makes its own instances through Started, sharing this
// fixture's host application for Initialize.
class ProcessTest : public ModuleTest
{
protected:
  // A new instance, initialised and started for the sample type, on stereo or mono buses.
  template <class Sample>
  std::unique_ptr<PluginInstance> Started(double sampleRate, int channels = 2, int maxBlock = kMaxBlockFrames)
  {
    auto instance = std::make_unique<PluginInstance>(mFactory, kPelmorClassId);
    EXPECT_TRUE(instance->Valid());
    EXPECT_EQ(instance->Initialize(&mHost), kResultOk);
    // The same arrangement is set on the one input and the one output bus. Mono is chosen only for
    // channels == 1.
    Vst::SpeakerArrangement arrangement = channels == 1 ? Vst::SpeakerArr::kMono : Vst::SpeakerArr::kStereo;
    EXPECT_EQ(instance->Processor()->setBusArrangements(&arrangement, 1, &arrangement, 1), kResultOk);
    // Failures here are EXPECTs, so the instance is returned even if a step was refused; the
    // processing checks then report the damage.
    EXPECT_EQ(instance->Start(SampleSizeOf<Sample>(), sampleRate, maxBlock), kResultOk);
    return instance;
  }

  // Runs blocks [first, last) of `lengths` through the instance; changes go with the first.
  template <class Sample>
  void Run(PluginInstance& instance, const Audio<Sample>& input, Audio<Sample>& output, const std::vector<int>& lengths,
           size_t first, size_t last, int channels, bool inPlace, ParameterChanges* changes)
  {
    // Offset of block `first` in the buffers, the sum of the lengths before it. This lets a second
    // Run resume mid-buffer, as the mono-after-stereo test does with first = 1.
    size_t start = 0;
    for (size_t b = 0; b < first; ++b)
      start += static_cast<size_t>(lengths[b]);
    for (size_t b = first; b < last; ++b)
    {
      const int n = lengths[b];
      Sample* in[2];
      Sample* out[2];
      for (int c = 0; c < 2; ++c)
      {
        // In place, the input block is copied into the output first, and the same output pointer
        // is then passed as both input and output. The module must read each sample before
        // overwriting it.
        if (inPlace)
          std::copy_n(input.Channels[c].begin() + static_cast<long>(start), n,
                      output.Channels[c].begin() + static_cast<long>(start));
        // process takes non-const channel pointers, hence the cast. Out of place, the module is
        // given the input buffer itself.
        in[c] = (inPlace ? output.Channels[c].data() : const_cast<Sample*>(input.Channels[c].data())) + start;
        out[c] = output.Channels[c].data() + start;
      }
      // Only the first block carries `changes`, and later blocks get none. A failed ASSERT leaves
      // Run at once, not the calling test.
      ASSERT_EQ(ProcessBlock<Sample>(instance.Processor(), in, out, channels, n, b == first ? changes : nullptr),
                kResultOk);
      start += static_cast<size_t>(n);
    }
  }

  HostApplication mHost{u"Pelmor test host"};
};

// One queue per setting, holding one point at offset 0 with value step / steps. {4, 20} becomes
// 1.0, and {6, 3} becomes 3 / 5 = 0.6.
ParameterChanges ChangesFor(const std::vector<Setting>& settings)
{
  ParameterChanges changes;
  for (const Setting& setting : settings)
    changes.Add(static_cast<Vst::ParamID>(setting.Index), {{0, setting.Step / kSteps[setting.Index]}});
  return changes;
}

template <class Sample>
void ExpectSameSamples(const Audio<Sample>& got, const Audio<Sample>& expected, int channels, const std::string& what)
{
  for (int c = 0; c < channels; ++c)
  {
    // `first` starts past the end, so it only names a real frame when a difference was found. Only
    // the first `channels` channels are compared.
    size_t differing = 0;
    size_t first = got.Frames();
    for (size_t i = 0; i < got.Frames(); ++i)
    {
      // Compared as bits: NaN never equals, -0 and +0 differ.
      if (std::memcmp(&got.Channels[c][i], &expected.Channels[c][i], sizeof(Sample)) != 0)
      {
        ++differing;
        first = std::min(first, i);
      }
    }
    EXPECT_EQ(differing, 0u) << what << ", channel " << c << ", first at frame " << first;
  }
}

// One row of the bit-exact table. Settings are steps, Blocks is the repeating length pattern, and
// Channels is 1 or 2 for the bus arrangement.
struct ProcessCase
{
  const char* What;
  std::vector<Setting> Settings;
  double SampleRate; // Hz
  std::vector<int> Blocks;
  int Channels;
};

// Sample rates run from 8000 to 96000 Hz. Block patterns include single frames and 1024, the
// largest announced block.
const ProcessCase kCases[] = {
  {"defaults", {}, 48000, {512}, 2},
  {"mid +6 dB at 2 kHz, link off, right passed through",
   {{17, 0}, {4, 20}, {6, 3}, {15, 0}, {5, 0}}, 44100, {64, 1, 37, 512, 3}, 2},
  {"mid-side, every band moved",
   {{16, 1}, {17, 0}, {0, 3}, {1, 17}, {2, 4}, {3, 1}, {4, 0}, {5, 19}, {6, 5}, {7, 2}, {8, 12}, {9, 8},
    {10, 1}, {11, 5}, {12, 0}, {13, 20}},
   96000, {100, 7, 1024}, 2},
  {"link copies left to right", {{0, 20}, {4, 2}, {8, 15}, {12, 5}, {14, 0}, {1, 0}}, 48000, {256}, 2},
  {"left passed through in mid-side", {{16, 1}, {14, 0}}, 22050, {333, 1}, 2},
  {"bands above half the sample rate", {{10, 5}, {8, 20}, {6, 5}, {4, 20}}, 8000, {128}, 2},
  {"mono, mid-side mixes the silent second strip", {{16, 1}, {17, 0}, {5, 20}, {13, 0}}, 48000, {64, 500}, 1},
};

class ProcessCaseTest : public ProcessTest
{
public:
  template <class Sample>
  void Check(const ProcessCase& row, bool inPlace)
  {
    const std::string what = std::string(row.What) + (sizeof(Sample) == 4 ? ", 32-bit" : ", 64-bit") +
                             (inPlace ? ", in place" : "");
    SCOPED_TRACE(what);
    const Audio<Sample> input = TestInput<Sample>(kFrames, 3);
    const std::vector<int> lengths = BlockLengths(row.Blocks, kFrames);

    // A fresh instance for every check, so no filter state carries from one row or sample type to
    // the next.
    std::unique_ptr<PluginInstance> instance = Started<Sample>(row.SampleRate, row.Channels);
    ParameterChanges changes = ChangesFor(row.Settings);
    Audio<Sample> got(input.Frames());
    Run(*instance, input, got, lengths, 0, lengths.size(), row.Channels, inPlace, &changes);
    // Checks the count ForeignQueueRefs reports once processing has ended.
    EXPECT_EQ(changes.ForeignQueueRefs(), 0u);

    // The reference replays the same block lengths as the module, so block boundaries line up.
    CoreReference core(row.SampleRate, row.Settings);
    Audio<Sample> expected(input.Frames());
    size_t start = 0;
    for (int n : lengths)
    {
      core.Process(input, expected, start, n, row.Channels);
      start += static_cast<size_t>(n);
    }
    ExpectSameSamples(got, expected, row.Channels, what);
  }
};

// Each row runs four ways: float and double, each out of place and in place.
TEST_F(ProcessCaseTest, OutputIsTheCoresOutputBitForBit)
{
  for (const ProcessCase& row : kCases)
    for (bool inPlace : {false, true})
    {
      Check<float>(row, inPlace);
      Check<double>(row, inPlace);
    }
}

// Blocks with the bypass parameter: outputs equal inputs, and the filters do not advance.
template <class Sample>
void CheckHostBypass(std::unique_ptr<PluginInstance> instance)
{
  // Three 500-frame blocks. The first carries the settings, the second sets the bypass parameter
  // to 0.75 and the third sets it to 0.5. The test expects the 0.75 block to be bypassed and the
  // 0.5 block processed.
  const Audio<Sample> input = TestInput<Sample>(1500, 5);
  const std::vector<int> lengths = {500, 500, 500};
  Audio<Sample> got(input.Frames());
  ParameterChanges settings = ChangesFor({{4, 0}});
  ParameterChanges bypassOn;
  bypassOn.Add(kBypassParamId, {{0, 0.75}});
  ParameterChanges bypassOff;
  bypassOff.Add(kBypassParamId, {{0, 0.5}});
  auto run = [&](size_t block, ParameterChanges* changes) {
    size_t start = block * 500;
    Sample* in[] = {const_cast<Sample*>(input.Channels[0].data()) + start,
                    const_cast<Sample*>(input.Channels[1].data()) + start};
    Sample* out[] = {got.Channels[0].data() + start, got.Channels[1].data() + start};
    EXPECT_EQ(ProcessBlock<Sample>(instance->Processor(), in, out, 2, 500, changes), kResultOk);
  };
  run(0, &settings);
  run(1, &bypassOn);
  run(2, &bypassOff);

  // The bypassed middle block must equal the input exactly.
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(std::equal(input.Channels[c].begin() + 500, input.Channels[c].begin() + 1000,
                           got.Channels[c].begin() + 500))
      << "bypassed block, channel " << c;

  // The reference never sees frames 500 to 999, processing blocks 0 and 2 back to back. Block 2
  // can only match if the module's filters did not move during the bypass.
  CoreReference core(48000, {{4, 0}});
  Audio<Sample> expected(input.Frames());
  core.Process(input, expected, 0, 500, 2);
  core.Process(input, expected, 1000, 500, 2);
  for (int c = 0; c < 2; ++c)
  {
    EXPECT_TRUE(std::equal(expected.Channels[c].begin(), expected.Channels[c].begin() + 500, got.Channels[c].begin()));
    EXPECT_TRUE(std::equal(expected.Channels[c].begin() + 1000, expected.Channels[c].end(),
                           got.Channels[c].begin() + 1000))
      << "the block after the bypass continues where the filters stopped, channel " << c;
  }
}

TEST_F(ProcessTest, HostBypassCopiesInputsAndHoldsTheFilters)
{
  // Separate instances, each started for its own sample size.
  CheckHostBypass<float>(Started<float>(48000));
  CheckHostBypass<double>(Started<double>(48000));
}

TEST_F(ProcessTest, AutomationAppliesTheLastPointOfEachQueue)
{
  std::unique_ptr<PluginInstance> instance = Started<float>(48000);
  ParameterChanges changes;
  // Three points; only the last, 0.3, should count, giving 0.3 × 20 = 6 steps.
  changes.Add(4, {{0, 0.1}, {10, 0.6}, {20, 0.3}});
  changes.Add(99, {{0, 1.0}});  // no such parameter
  changes.Add(9, {});           // a queue without points
  changes.Add(17, {{5, 0.2}});  // Link off (0.2 is below the switch's middle)
  const Audio<float> input = TestInput<float>(256, 9);
  Audio<float> got(256);
  Run(*instance, input, got, {256}, 0, 1, 2, false, &changes);

  // Parameter 9's empty queue leaves its stored default of 10. Parameter 17 at 0.2 stores 0.
  const std::vector<double> saved = StateBytes::Params(SaveState(instance->Component()));
  EXPECT_EQ(saved[4], 6.0);
  EXPECT_EQ(saved[9], 10.0);
  EXPECT_EQ(saved[17], 0.0);
  // The host's own view of its parameters is not touched by process.
  EXPECT_EQ(instance->Controller()->getParamNormalized(4), 0.5);

  // The whole block is expected to run at the final values from frame 0, not ramped through the
  // earlier points.
  CoreReference core(48000, {{4, 6}, {17, 0}});
  Audio<float> expected(256);
  core.Process(input, expected, 0, 256, 2);
  ExpectSameSamples(got, expected, 2, "after automation");
}

TEST_F(ProcessTest, HostEditOfTheBypassDoesNotBypassAudio)
{
  // The bypass is set through the controller only, not through a process call's changes. The audio
  // must match a defaults-only core.
  std::unique_ptr<PluginInstance> instance = Started<double>(48000);
  ASSERT_EQ(instance->Controller()->setParamNormalized(kBypassParamId, 1.0), kResultOk);
  const Audio<double> input = TestInput<double>(256, 11);
  Audio<double> got(256);
  Run(*instance, input, got, {256}, 0, 1, 2, false, nullptr);
  CoreReference core(48000, {});
  Audio<double> expected(256);
  core.Process(input, expected, 0, 256, 2);
  ExpectSameSamples(got, expected, 2, "after setParamNormalized of the bypass");
}

TEST_F(ProcessTest, SilentInputsWithSilenceFlags)
{
  std::unique_ptr<PluginInstance> instance = Started<float>(48000);
  Audio<float> input(512);
  Audio<float> got(512);
  float* in[] = {input.Channels[0].data(), input.Channels[1].data()};
  float* out[] = {got.Channels[0].data(), got.Channels[1].data()};
  // The fields are channel count, silence flags and the channel pointer array. 0x3 sets bits 0 and
  // 1, flagging both input channels silent; the output flags start at 0.
  Vst::AudioBusBuffers inBus{2, 0x3, {in}};
  Vst::AudioBusBuffers outBus{2, 0, {out}};
  Vst::ProcessData data = MakeProcessData(Vst::kSample32, 512, &inBus, &outBus, nullptr);
  ASSERT_EQ(instance->Processor()->process(data), kResultOk);

  CoreReference core(48000, {});
  Audio<float> expected(512);
  core.Process(input, expected, 0, 512, 2);
  ExpectSameSamples(got, expected, 2, "silent input");
  // The module may mark an output silent, but only an output that is.
  for (int c = 0; c < 2; ++c)
  {
    // Bit c of the output flags stands for channel c.
    if ((outBus.silenceFlags >> c) & 1)
    {
      EXPECT_TRUE(std::all_of(got.Channels[c].begin(), got.Channels[c].end(), [](float s) { return s == 0.0f; }))
        << "channel " << c << " is marked silent but is not";
    }
  }
}

TEST_F(ProcessTest, MonoAfterStereoReadsSilenceOnTheSecondInput)
{
  // Stereo blocks first (the right input busy), then the host switches to mono buses with the
  // same block size: the second strip must see silence, which mid-side mixes into the output.
  std::unique_ptr<PluginInstance> instance = Started<float>(48000);
  const Audio<float> input = TestInput<float>(1024, 13);
  Audio<float> got(1024);
  ParameterChanges midSide = ChangesFor({{16, 1}, {17, 0}});
  Run(*instance, input, got, {512, 512}, 0, 1, 2, false, &midSide);

  // Deactivate in this order, change the arrangement while inactive, then reactivate in reverse.
  // The reference core processes both halves without any reset, so the expected output assumes
  // none of this changes what the second half produces.
  ASSERT_EQ(instance->Processor()->setProcessing(false), kResultOk);
  ASSERT_EQ(instance->Component()->setActive(false), kResultOk);
  Vst::SpeakerArrangement mono = Vst::SpeakerArr::kMono;
  ASSERT_EQ(instance->Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
  ASSERT_EQ(instance->Component()->setActive(true), kResultOk);
  ASSERT_EQ(instance->Processor()->setProcessing(true), kResultOk);
  // Resumes at block 1 with one channel, so channel 1 of the second half is left at zero.
  Run(*instance, input, got, {512, 512}, 1, 2, 1, false, nullptr);

  CoreReference core(48000, {{16, 1}, {17, 0}});
  Audio<float> expected(1024);
  core.Process(input, expected, 0, 512, 2);
  core.Process(input, expected, 512, 512, 1);
  // Only channel 0 is compared; on mono buses it is the only output.
  ExpectSameSamples(got, expected, 1, "mono after stereo");
}

// Blocks that hosts really send, or send by mistake: each gets an answer, never a crash, and
// the instance goes on processing normally afterwards.
struct OddBlock
{
  const char* What;
  int32 Frames;
  // Bus counts are 0 or 1; with 0 the bus pointer given to process is null.
  int InputBuses;      // 0 or 1
  int OutputBuses;     // 0 or 1
  int32 InputChannels;
  int32 OutputChannels;
  // A null array replaces the bus's whole channel pointer list.
  bool NullInputArray;
  bool NullOutputArray;
  bool NullChannel;    // the second input channel's pointer is null
};

// "more frames than announced" asks for 4096 frames against a started maximum of 1024. That still
// fits the 4096-sample buffers CheckOddBlock allocates.
const OddBlock kOddBlocks[] = {
  {"0 frames", 0, 1, 1, 2, 2, false, false, false},
  {"0 frames and no buses", 0, 0, 0, 0, 0, false, false, false},
  {"no buses", 256, 0, 0, 0, 0, false, false, false},
  {"no input bus", 256, 0, 1, 0, 2, false, false, false},
  {"no output bus", 256, 1, 0, 2, 0, false, false, false},
  {"buses of 0 channels", 256, 1, 1, 0, 0, true, true, false},
  {"null channel arrays", 256, 1, 1, 2, 2, true, true, false},
  {"null input channel array", 256, 1, 1, 2, 2, true, false, false},
  {"a null channel pointer", 256, 1, 1, 2, 2, false, false, true},
  {"one channel on stereo buses", 256, 1, 1, 1, 1, false, false, false},
  {"three channels on stereo buses", 256, 1, 1, 3, 3, false, false, false},
  {"more frames than announced", 4 * kMaxBlockFrames, 1, 1, 2, 2, false, false, false},
  {"negative frame count", -5, 1, 1, 2, 2, false, false, false},
};

template <class Sample>
void CheckOddBlock(PluginInstance& instance, const OddBlock& row)
{
  // 4 × 1024 = 4096 samples per channel covers the largest frame count in the table. Three
  // channels cover the three-channel row.
  const size_t capacity = 4 * kMaxBlockFrames;
  const Audio<Sample> source = TestInput<Sample>(static_cast<int>(capacity), 17);
  // A third input channel, a copy of the left, for the row with three channels.
  std::vector<Sample> in[3] = {source.Channels[0], source.Channels[1], source.Channels[0]};
  // Outputs are pre-filled with 7, a finite value, so any non-finite sample must have been written
  // by the module.
  std::vector<Sample> out[3] = {std::vector<Sample>(capacity, Sample(7)), std::vector<Sample>(capacity, Sample(7)),
                                std::vector<Sample>(capacity, Sample(7))};
  Sample* inPointers[] = {in[0].data(), row.NullChannel ? nullptr : in[1].data(), in[2].data()};
  Sample* outPointers[] = {out[0].data(), out[1].data(), out[2].data()};
  Vst::AudioBusBuffers inBus{};
  Vst::AudioBusBuffers outBus{};
  inBus.numChannels = row.InputChannels;
  outBus.numChannels = row.OutputChannels;
  SetChannelPointers<Sample>(inBus, row.NullInputArray ? nullptr : inPointers);
  SetChannelPointers<Sample>(outBus, row.NullOutputArray ? nullptr : outPointers);
  // Parameter 4 at step 20 (normalized 1.0) rides with every odd block. It must be stored whatever
  // the module does with the audio.
  ParameterChanges changes = ChangesFor({{4, 20}});
  Vst::ProcessData data = MakeProcessData(SampleSizeOf<Sample>(), row.Frames, row.InputBuses ? &inBus : nullptr,
                                          row.OutputBuses ? &outBus : nullptr, &changes);
  const tresult result = instance.Processor()->process(data);
  // Either answer is accepted; only an error code or a crash fails.
  EXPECT_TRUE(result == kResultOk || result == kResultFalse) << result;
  for (int c = 0; c < 3; ++c)
    EXPECT_TRUE(std::all_of(out[c].begin(), out[c].end(), [](Sample s) { return std::isfinite(s); }))
      << "output channel " << c;
  // A block's parameter changes reach the plug-in even when its audio is odd.
  EXPECT_EQ(StateBytes::Params(SaveState(instance.Component()))[4], 20.0);

  // A normal 256-frame block afterwards must process and give finite samples below 4 in magnitude.
  // This uses in[1] directly, so it has data even in the null-pointer row.
  Audio<Sample> after(256);
  Sample* a[] = {in[0].data(), in[1].data()};
  Sample* b[] = {after.Channels[0].data(), after.Channels[1].data()};
  EXPECT_EQ(ProcessBlock<Sample>(instance.Processor(), a, b, 2, 256), kResultOk);
  for (int c = 0; c < 2; ++c)
    EXPECT_TRUE(std::all_of(after.Channels[c].begin(), after.Channels[c].end(),
                            [](Sample s) { return std::isfinite(s) && std::fabs(s) < 4; }));
}

TEST_F(ProcessTest, OddBlocksGetAnAnswerAndNoCrash)
{
  for (const OddBlock& row : kOddBlocks)
  {
    SCOPED_TRACE(row.What);
    // A fresh started instance for each row and sample type, so every odd block meets a clean
    // instance.
    CheckOddBlock<float>(*Started<float>(48000), row);
    CheckOddBlock<double>(*Started<double>(48000), row);
  }
}

// A block before any setupProcessing: an answer, finite outputs, and a normal start after it.
template <class Sample>
void CheckProcessBeforeSetup(PluginInstance& instance)
{
  // Buffers 0 and 1 are the inputs, and 2 and 3 the outputs. All are filled with 0.25, so outputs
  // stay finite unless the module writes otherwise.
  std::vector<Sample> buffers[4];
  for (std::vector<Sample>& buffer : buffers)
    buffer.assign(512, Sample(0.25));
  Sample* in[] = {buffers[0].data(), buffers[1].data()};
  Sample* out[] = {buffers[2].data(), buffers[3].data()};
  // The instance has been initialised but not yet started.
  const tresult result = ProcessBlock<Sample>(instance.Processor(), in, out, 2, 512);
  EXPECT_TRUE(result == kResultOk || result == kResultFalse) << result;
  for (int c = 2; c < 4; ++c)
    EXPECT_TRUE(std::all_of(buffers[c].begin(), buffers[c].end(), [](Sample s) { return std::isfinite(s); }));
  EXPECT_EQ(instance.Start(SampleSizeOf<Sample>(), kSampleRate, kMaxBlockFrames), kResultOk);
}

TEST_F(ProcessTest, ProcessBeforeSetupProcessing)
{
  // Two instances, because each must meet process before its Start: the first is checked with
  // float and the second with double.
  PluginInstance first(mFactory, kPelmorClassId);
  ASSERT_TRUE(first.Valid());
  ASSERT_EQ(first.Initialize(&mHost), kResultOk);
  CheckProcessBeforeSetup<float>(first);
  PluginInstance second(mFactory, kPelmorClassId);
  ASSERT_TRUE(second.Valid());
  ASSERT_EQ(second.Initialize(&mHost), kResultOk);
  CheckProcessBeforeSetup<double>(second);
}

} // namespace
} // namespace vst3host
