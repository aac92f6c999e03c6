// The state stream of an instance: what getState writes, what setState accepts from complete,
// long, short, empty and damaged streams, and host streams that fail or take fewer bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "Blocks.h"
#include "ModuleFixture.h"
#include "StateBytes.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;

// Steps of each parameter (max - min; every range starts at 0).
constexpr double kSteps[kNumPluginParams] = {20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 1, 1, 1, 1};

// The normalised value of a stored step.
double Normalized(int index, double step)
{
  return step / kSteps[index];
}

class StateTest : public InstanceTest
{
protected:
  // Every test starts with the instance already processing 32-bit samples. A fatal failure during
  // setup stops the test before Start is called.
  void SetUp() override
  {
    InstanceTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(mInstance->Start(Vst::kSample32, kSampleRate, kMaxBlockFrames), kResultOk);
  }

  // The host's view of every plug-in parameter and of the bypass parameter.
  std::vector<double> HostView()
  {
    std::vector<double> view;
    for (Vst::ParamID id = 0; id < kNumPluginParams; ++id)
      view.push_back(Controller()->getParamNormalized(id));
    view.push_back(Controller()->getParamNormalized(kBypassParamId));
    return view;
  }

  // The bytes are taken by value, so each row gets its own stream. Every seek that setState asks
  // for is checked, because a negative position would point before the stream's start.
  tresult Restore(std::vector<char> bytes, MemoryStream::Fault fault = MemoryStream::Fault::kNone)
  {
    MemoryStream stream(std::move(bytes), fault);
    const tresult result = Component()->setState(&stream);
    for (int64 pos : stream.SeekRequests())
      EXPECT_GE(pos, 0) << "setState asked the host's stream for a negative position";
    return result;
  }
};

// A new instance saves the default parameter steps and a bypass flag of 0.
TEST_F(StateTest, FreshInstanceWritesTheDefaultsAndFlagZero)
{
  EXPECT_EQ(SaveState(Component()), StateBytes::Stream(StateBytes::Defaults(), 0));
}

// Each row sets the bypass through a processed block and reads back the saved flag. The flag is 1
// only above one half: 0.51 gives 1, while 0.5 gives 0. The last check shows that the plug-in
// released every queue it was handed.
TEST_F(StateTest, FlagFollowsTheProcessingBypass)
{
  const struct
  {
    double Bypass;
    int32 Flag;
  } rows[] = {{0.75, 1}, {0.5, 0}, {1.0, 1}, {0.0, 0}, {0.51, 1}};
  for (const auto& row : rows)
  {
    ParameterChanges changes;
    changes.Add(kBypassParamId, {{0, row.Bypass}});
    ASSERT_EQ(Flush<float>(Processor(), changes), kResultOk);
    EXPECT_EQ(StateBytes::Flag(SaveState(Component())), row.Flag) << row.Bypass;
    EXPECT_EQ(changes.ForeignQueueRefs(), 0u);
  }
}

// The parameters are set in normalised form. For example, parameter 0 at 0.05 on its 20 steps is
// step 1. Because the saved steps are converted back with Normalized, the check does not depend on
// how the plug-in rounds.
TEST_F(StateTest, RoundTripRestoresParametersAndBypassButNotTheProcessingBypass)
{
  ParameterChanges changes;
  const std::vector<std::pair<Vst::ParamID, double>> values = {
    {0, 0.05}, {3, 0.8}, {4, 1.0}, {7, 0.2}, {12, 0.0}, {14, 0.0}, {16, 1.0}, {17, 0.0}, {kBypassParamId, 0.75}};
  for (const auto& [id, value] : values)
    changes.Add(id, {{0, value}});
  ASSERT_EQ(Flush<float>(Processor(), changes), kResultOk);
  const std::vector<char> saved = SaveState(Component());
  ASSERT_EQ(saved.size(), StateBytes::kStreamSize);
  EXPECT_EQ(StateBytes::Flag(saved), 1);

  HostApplication host(u"Pelmor test host");
  std::unique_ptr<PluginInstance> restored = NewInstance(host);
  ASSERT_NE(restored, nullptr);
  MemoryStream stream(saved);
  // The state is restored into a second instance, so nothing left over from the first one can
  // satisfy the checks.
  ASSERT_EQ(restored->Component()->setState(&stream), kResultOk);
  for (Vst::ParamID id = 0; id < kNumPluginParams; ++id)
    EXPECT_DOUBLE_EQ(restored->Controller()->getParamNormalized(id),
                     Normalized(static_cast<int>(id), StateBytes::Params(saved)[id]))
      << id;
  // A saved flag of 1 restores the bypass parameter to 1.0.
  EXPECT_EQ(restored->Controller()->getParamNormalized(kBypassParamId), 1.0);
  // The processing bypass changes only through process.
  const std::vector<char> again = SaveState(restored->Component());
  ASSERT_EQ(again.size(), StateBytes::kStreamSize);
  EXPECT_EQ(StateBytes::Flag(again), 0);
  // Only the chunk bytes must match. The flag can differ, because setState leaves the processing
  // bypass alone.
  EXPECT_TRUE(std::equal(saved.begin(), saved.begin() + StateBytes::kChunkSize, again.begin()));
}

// The three trailing chunk values must survive a restore and a save unchanged. Only the chunk part
// of the saved bytes is compared, because the flag follows it.
TEST_F(StateTest, EditorFieldsAreKept)
{
  ASSERT_EQ(Restore(StateBytes::Chunk(StateBytes::Defaults(), 1258, 359, 1.5f)), kResultOk);
  const std::vector<char> saved = SaveState(Component());
  const std::vector<char> expected = StateBytes::Chunk(StateBytes::Defaults(), 1258, 359, 1.5f);
  EXPECT_TRUE(std::equal(expected.begin(), expected.end(), saved.begin()));
}

// Any positive flag restores the bypass as 1.0, and zero or any negative flag restores it as 0.0.
// The minimum int32 makes sure that no sign arithmetic on the flag overflows.
TEST_F(StateTest, BypassFlagIsClampedIntoTheBypassParameter)
{
  const struct
  {
    int32 Flag;
    double Normalized;
  } rows[] = {{1, 1.0}, {0, 0.0}, {7, 1.0}, {-3, 0.0}, {std::numeric_limits<int32>::min(), 0.0}};
  for (const auto& row : rows)
  {
    ASSERT_EQ(Restore(StateBytes::Stream(StateBytes::Defaults(), row.Flag)), kResultOk) << row.Flag;
    EXPECT_EQ(Controller()->getParamNormalized(kBypassParamId), row.Normalized) << row.Flag;
  }
}

// The bypass is first set to 0.5, so every row shows whether the restore wrote it. Bytes after the
// flag are ignored. A chunk with no flag still loads, resets the bypass to 0.0 and stores
// parameter 9 as step 17, which reads back as 17 / 20 = 0.85.
TEST_F(StateTest, LongStreamsAndChunksWithoutFlagAreAccepted)
{
  const std::vector<double> params = StateBytes::WithParam(StateBytes::Defaults(), 9, 17.0);
  std::vector<char> extra = StateBytes::Stream(params, 1);
  extra.insert(extra.end(), 20, '\x5A');
  const struct
  {
    const char* What;
    std::vector<char> Bytes;
    MemoryStream::Fault Fault;
    double Bypass;
  } rows[] = {
    {"20 bytes after the flag", extra, MemoryStream::Fault::kNone, 1.0},
    {"chunk only, read at the end succeeds with no bytes", StateBytes::Chunk(params), MemoryStream::Fault::kNone, 0.0},
    {"chunk only, read at the end fails", StateBytes::Chunk(params), MemoryStream::Fault::kReadAtEndFails, 0.0},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.What);
    ASSERT_EQ(Controller()->setParamNormalized(kBypassParamId, 0.5), kResultOk);
    EXPECT_EQ(Restore(row.Bytes, row.Fault), kResultOk);
    EXPECT_EQ(Controller()->getParamNormalized(kBypassParamId), row.Bypass);
    EXPECT_EQ(Controller()->getParamNormalized(9), 17.0 / 20.0);
    EXPECT_EQ(StateBytes::Params(SaveState(Component())), params);
  }
}

// Every length is shorter than the chunk, from empty up to 155 bytes. With both read behaviours at
// the end, each cut must return kResultFalse and leave the saved bytes and the host's values
// exactly as they were.
TEST_F(StateTest, StreamsEndingInsideTheChunkAreRefusedAndChangeNothing)
{
  // A setting that a refused restore must not disturb.
  ASSERT_EQ(Restore(StateBytes::Stream(StateBytes::WithParam(StateBytes::Defaults(), 5, 2.0), 0)), kResultOk);
  const std::vector<char> before = SaveState(Component());
  const std::vector<double> viewBefore = HostView();
  const std::vector<char> full = StateBytes::Stream(StateBytes::WithParam(StateBytes::Defaults(), 0, 20.0), 1);
  // 12 + 8 * 5 + 3 ends three bytes into a double.
  for (size_t length : {size_t{0}, size_t{3}, size_t{8}, size_t{12}, size_t{12 + 8 * 5 + 3}, size_t{155}})
  {
    SCOPED_TRACE(length);
    for (MemoryStream::Fault fault : {MemoryStream::Fault::kNone, MemoryStream::Fault::kReadAtEndFails})
    {
      EXPECT_EQ(Restore(std::vector<char>(full.begin(), full.begin() + static_cast<long>(length)), fault),
                kResultFalse);
      EXPECT_EQ(SaveState(Component()), before);
      EXPECT_EQ(HostView(), viewBefore);
    }
  }
}

// A normal save is 160 bytes: the chunk and a four-byte flag.
TEST_F(StateTest, GetStateFailsOnlyWhenTheHostStreamReportsAFailedWrite)
{
  const std::vector<char> normal = SaveState(Component());
  ASSERT_EQ(normal.size(), 160u);
  // Bytes the stream holds afterwards: the two writes (chunk, flag) take what the fault lets them.
  const struct
  {
    MemoryStream::Fault Fault;
    tresult Result;
    size_t Bytes;
  } rows[] = {
    {MemoryStream::Fault::kWritesFail, kResultFalse, 0},
    {MemoryStream::Fault::kWritesShort, kResultOk, 78 + 2},
    {MemoryStream::Fault::kWritesUncounted, kResultOk, 160},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(static_cast<int>(row.Fault));
    MemoryStream stream({}, row.Fault);
    EXPECT_EQ(Component()->getState(&stream), row.Result);
    EXPECT_EQ(stream.Bytes().size(), row.Bytes);
  }
  MemoryStream uncounted({}, MemoryStream::Fault::kWritesUncounted);
  Component()->getState(&uncounted);
  EXPECT_EQ(uncounted.Bytes(), normal);
  // Both calls must refuse a null stream.
  EXPECT_NE(Component()->getState(nullptr), kResultOk);
  EXPECT_NE(Component()->setState(nullptr), kResultOk);
}

// A fixed seed makes the random streams repeat from run to run. The lengths sit around the
// 156-byte chunk and the 160-byte stream, and some go well past them.
TEST_F(StateTest, DamagedStreamsLeaveEveryValueValid)
{
  std::mt19937 random(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::vector<std::vector<char>> streams;
  for (size_t length : {1, 100, 156, 160, 161, 1000, 5000})
  {
    std::vector<char> bytes(length);
    for (char& b : bytes)
      b = static_cast<char>(byte(random));
    streams.push_back(bytes);
  }
  std::vector<double> odd = StateBytes::Defaults();
  odd[4] = std::numeric_limits<double>::quiet_NaN();
  odd[5] = std::numeric_limits<double>::infinity();
  odd[6] = -std::numeric_limits<double>::infinity();
  odd[7] = 1e300;
  odd[8] = 10.4;
  streams.push_back(StateBytes::Stream(odd, 0));

  for (const std::vector<char>& bytes : streams)
  {
    SCOPED_TRACE(bytes.size());
    // The result is not checked, because a random stream may be refused or accepted. Only the
    // values left afterwards must be valid.
    Restore(bytes);
    const std::vector<double> saved = StateBytes::Params(SaveState(Component()));
    for (int i = 0; i < kNumPluginParams; ++i)
    {
      const double step = saved[static_cast<size_t>(i)];
      EXPECT_TRUE(step >= 0.0 && step <= kSteps[i] && step == std::floor(step))
        << "parameter " << i << " holds " << step;
      const double normalized = Controller()->getParamNormalized(static_cast<Vst::ParamID>(i));
      EXPECT_TRUE(normalized >= 0.0 && normalized <= 1.0) << "parameter " << i << " reads " << normalized;
    }
  }
  // Out-of-range values are brought into range; a value that is not a number keeps the old one.
  Restore(StateBytes::Stream(StateBytes::WithParam(StateBytes::Defaults(), 4, 3.0), 0));
  Restore(StateBytes::Stream(odd, 0));
  const std::vector<double> saved = StateBytes::Params(SaveState(Component()));
  EXPECT_EQ(saved[4], 3.0);
  EXPECT_EQ(Controller()->getParamNormalized(4), Normalized(4, 3.0));
  // Infinity is raised to the top step, 20.
  EXPECT_EQ(saved[5], 20.0);
  // Minus infinity is lowered to step 0.
  EXPECT_EQ(saved[6], 0.0);
  // 1e300 is cut to parameter 7's top step, which is 5.
  EXPECT_EQ(saved[7], 5.0);
  // The fraction 10.4 becomes the whole step 10.
  EXPECT_EQ(saved[8], 10.0);
}

} // namespace
} // namespace vst3host
