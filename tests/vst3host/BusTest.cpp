// Audio buses and their arrangements, and how the host's name (read through our
// IHostApplication) changes what the instance accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModuleFixture.h"
#include "StateBytes.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;
using Vst::SpeakerArrangement;
namespace SpeakerArr = Vst::SpeakerArr;

// Holds the channel counts of the first audio input and output bus, with -1 for a direction whose
// bus info could not be read.
struct BusShape
{
  int32 InputChannels;
  int32 OutputChannels;
};

// Reads bus 0 in each direction through IComponent. It then checks through IAudioProcessor that
// the bus's speaker arrangement agrees with that count: one channel must report mono, and any
// other count must report stereo. A bus with 2 channels but a mono arrangement therefore fails
// inside this helper, before the caller compares counts.
BusShape CurrentShape(Vst::IComponent* component, Vst::IAudioProcessor* processor)
{
  // A -1 left here by a failed getBusInfo makes the loop below expect a stereo arrangement for
  // that direction.
  BusShape shape{-1, -1};
  Vst::BusInfo info{};
  if (component->getBusInfo(Vst::kAudio, Vst::kInput, 0, info) == kResultOk)
    shape.InputChannels = info.channelCount;
  if (component->getBusInfo(Vst::kAudio, Vst::kOutput, 0, info) == kResultOk)
    shape.OutputChannels = info.channelCount;
  // The arrangement agrees with the bus record.
  for (int32 dir : {Vst::kInput, Vst::kOutput})
  {
    SpeakerArrangement arrangement = 0;
    // This uses EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions
    // that return void, and this one returns the shape.
    EXPECT_EQ(processor->getBusArrangement(dir, 0, arrangement), kResultOk);
    const int32 channels = dir == Vst::kInput ? shape.InputChannels : shape.OutputChannels;
    EXPECT_EQ(arrangement, channels == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo);
  }
  return shape;
}

// Uses InstanceTest's fixture unchanged; the subclass only groups these tests under their own
// name.
class BusTest : public InstanceTest
{
};

TEST_F(BusTest, OneStereoMainBusEachWay)
{
  EXPECT_EQ(Component()->getBusCount(Vst::kAudio, Vst::kInput), 1);
  EXPECT_EQ(Component()->getBusCount(Vst::kAudio, Vst::kOutput), 1);
  EXPECT_EQ(Component()->getBusCount(Vst::kEvent, Vst::kInput), 0);
  EXPECT_EQ(Component()->getBusCount(Vst::kEvent, Vst::kOutput), 0);
  const struct
  {
    int32 Dir;
    const char* Name;
  } buses[] = {{Vst::kInput, "Input"}, {Vst::kOutput, "Output"}};
  for (const auto& bus : buses)
  {
    Vst::BusInfo info{};
    ASSERT_EQ(Component()->getBusInfo(Vst::kAudio, bus.Dir, 0, info), kResultOk);
    EXPECT_EQ(info.mediaType, Vst::kAudio);
    EXPECT_EQ(info.direction, bus.Dir);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_EQ(Narrow(info.name), bus.Name);
    EXPECT_EQ(info.busType, Vst::kMain);
    EXPECT_EQ(info.flags, Vst::BusInfo::kDefaultActive);
    SpeakerArrangement arrangement = 0;
    // The query asks for bus index 1, one past the single bus in each direction, and the answer
    // must be kInvalidArgument rather than plain kResultFalse.
    EXPECT_EQ(Processor()->getBusArrangement(bus.Dir, 1, arrangement), kInvalidArgument);
  }
  Vst::BusInfo info{};
  // For the missing second audio bus and the absent event bus, any result other than kResultOk
  // will do.
  EXPECT_NE(Component()->getBusInfo(Vst::kAudio, Vst::kInput, 1, info), kResultOk);
  EXPECT_NE(Component()->getBusInfo(Vst::kEvent, Vst::kInput, 0, info), kResultOk);
}

// One setBusArrangements request, the result it must return, and the channel counts read back
// afterwards.
struct ArrangementRow
{
  const char* What;
  std::vector<SpeakerArrangement> Inputs;
  std::vector<SpeakerArrangement> Outputs;
  tresult Result;
  BusShape After; // starting from stereo buses
};

// Only one bus each way with the same channel count is accepted, and any single-bit arrangement
// counts as one channel: bits 5 and 7 give 1 and 1, just as mono does. Every refused row expects
// the buses to stay at 2 and 2.
const ArrangementRow kArrangements[] = {
  {"mono to mono", {SpeakerArr::kMono}, {SpeakerArr::kMono}, kResultOk, {1, 1}},
  {"stereo to stereo", {SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultOk, {2, 2}},
  {"any one channel to any one channel", {1ull << 5}, {1ull << 7}, kResultOk, {1, 1}},
  {"mono to stereo", {SpeakerArr::kMono}, {SpeakerArr::kStereo}, kResultFalse, {2, 2}},
  {"stereo to mono", {SpeakerArr::kStereo}, {SpeakerArr::kMono}, kResultFalse, {2, 2}},
  {"two input buses", {SpeakerArr::kStereo, SpeakerArr::kStereo}, {SpeakerArr::kStereo}, kResultFalse, {2, 2}},
  {"no input bus", {}, {SpeakerArr::kStereo}, kResultFalse, {2, 2}},
  {"no output bus", {SpeakerArr::kStereo}, {}, kResultFalse, {2, 2}},
  {"5.1 to 5.1", {0x3F}, {0x3F}, kResultFalse, {2, 2}},
  {"empty arrangements", {SpeakerArr::kEmpty}, {SpeakerArr::kEmpty}, kResultFalse, {2, 2}},
};

TEST_F(BusTest, ArrangementsMatchTheChannelConfigurations)
{
  for (const ArrangementRow& row : kArrangements)
  {
    SCOPED_TRACE(row.What);
    std::vector<SpeakerArrangement> stereo{SpeakerArr::kStereo};
    // Each row starts from stereo buses, so a row that switched to mono cannot decide the outcome
    // of the next row.
    ASSERT_EQ(Processor()->setBusArrangements(stereo.data(), 1, stereo.data(), 1), kResultOk);
    // The rows are copied because the table is const and setBusArrangements takes non-const
    // arrays; for the empty rows data() may be null with a count of 0.
    std::vector<SpeakerArrangement> inputs = row.Inputs;
    std::vector<SpeakerArrangement> outputs = row.Outputs;
    EXPECT_EQ(Processor()->setBusArrangements(inputs.data(), static_cast<int32>(inputs.size()), outputs.data(),
                                              static_cast<int32>(outputs.size())),
              row.Result);
    // The shape is checked after refused requests too, which shows that a refusal leaves the buses
    // untouched.
    const BusShape shape = CurrentShape(Component(), Processor());
    EXPECT_EQ(shape.InputChannels, row.After.InputChannels);
    EXPECT_EQ(shape.OutputChannels, row.After.OutputChannels);
  }
}

// Negative counts give kResultFalse, even with null arrays. A positive count with a null array
// gives kInvalidArgument. In every row the buses stay stereo.
TEST_F(BusTest, NegativeCountsMatchNothingAndMissingArraysAreInvalid)
{
  // This single value serves as a one-element array for every row that has an array.
  SpeakerArrangement stereo = SpeakerArr::kStereo;
  const struct
  {
    const char* What;
    SpeakerArrangement* Inputs;
    int32 NumIns;
    SpeakerArrangement* Outputs;
    int32 NumOuts;
    tresult Result;
  } rows[] = {
    {"negative input count", &stereo, -1, &stereo, 1, kResultFalse},
    {"negative output count", &stereo, 1, &stereo, -1, kResultFalse},
    {"negative counts without arrays", nullptr, -1, nullptr, -1, kResultFalse},
    {"one input bus without an array", nullptr, 1, &stereo, 1, kInvalidArgument},
    {"one output bus without an array", &stereo, 1, nullptr, 1, kInvalidArgument},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.What);
    EXPECT_EQ(Processor()->setBusArrangements(row.Inputs, row.NumIns, row.Outputs, row.NumOuts), row.Result);
    const BusShape shape = CurrentShape(Component(), Processor());
    EXPECT_EQ(shape.InputChannels, 2);
    EXPECT_EQ(shape.OutputChannels, 2);
  }
}

// What the host's name changes: Ardour (28) and Mixbus (45) may ask for any arrangement and
// keep the buses; WaveLab (31) streams are read on through failing reads.
struct HostRow
{
  // The application name the host context reports, in UTF-16.
  std::u16string Name;
  // setBusArrangements answers kResultOk even for mono in and stereo out, yet the buses still read
  // back as 2 and 2.
  bool AcceptsAnyArrangement;
  // A state stream whose reads report failure while still delivering bytes is taken in anyway.
  bool ReadsThroughFailingReads;
};

// Prepends xs copies of 'x': Padded(121, u"ardour") is 121 + 6 = 127 units long, and Padded(122,
// u"ardour") is 128.
std::u16string Padded(size_t xs, const std::u16string& tail)
{
  return std::u16string(xs, u'x') + tail;
}

// Case is ignored ("ARDOUR 7.3" matches), and a recognised name may appear after other words
// ("Harrison Mixbus 32C"). Empty and unknown names get the default rules.
const HostRow kHosts[] = {
  {u"Ardour", true, false},
  {u"ARDOUR 7.3", true, false},
  {u"Harrison Mixbus 32C", true, false},
  {u"Ardour Live", false, false},          // "live" is tested before "ardour"
  {u"Reaper with Ardour inside", false, false},
  {u"WaveLab Pro 11", false, true},
  {u"WaveLab Elements 11", false, false},  // 32, not 31
  {u"Cubase and WaveLab", false, false},   // "cubase" comes first
  {u"\u0141rdour", true, false},           // only the low byte of each unit counts: 0x41 'A'
  {Padded(121, u"ardour"), true, false},   // fits in 127 characters
  {Padded(122, u"ardour"), false, false},  // the 128th character is cut off
  {u"", false, false},
  {u"Pelmor test host", false, false},
};

TEST_F(BusTest, HostNameDecidesArrangementRulesAndStreamReading)
{
  for (const HostRow& row : kHosts)
  {
    SCOPED_TRACE(Narrow(row.Name.c_str(), row.Name.size()));
    // Each row builds its own host context and instance, so what was decided for one host name
    // cannot carry over to the next row.
    HostApplication host(row.Name);
    std::unique_ptr<PluginInstance> instance = NewInstance(host);
    ASSERT_NE(instance, nullptr);

    SpeakerArrangement mono = SpeakerArr::kMono;
    SpeakerArrangement stereo = SpeakerArr::kStereo;
    // Mono in and stereo out is refused under the default rules, as in kArrangements, and accepted
    // only for rows marked AcceptsAnyArrangement.
    EXPECT_EQ(instance->Processor()->setBusArrangements(&mono, 1, &stereo, 1),
              row.AcceptsAnyArrangement ? kResultOk : kResultFalse);
    const BusShape shape = CurrentShape(instance->Component(), instance->Processor());
    EXPECT_EQ(shape.InputChannels, 2);
    EXPECT_EQ(shape.OutputChannels, 2);
    if (row.AcceptsAnyArrangement)
    {
      // Even a matching request leaves the buses as they are.
      EXPECT_EQ(instance->Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
      EXPECT_EQ(CurrentShape(instance->Component(), instance->Processor()).InputChannels, 2);
    }

    // Saved defaults with parameter 0 set to 3.0; that parameter's default reads back as 10.0, so
    // the saved value shows whether the stream was taken in.
    std::vector<char> saved = StateBytes::Stream(StateBytes::WithParam(StateBytes::Defaults(), 0, 3.0), 0);
    // In this stream every read reports failure but still delivers its bytes.
    MemoryStream stream(saved, MemoryStream::Fault::kReadsFailWithBytes);
    // The result of setState is not checked; the state saved afterwards shows what was kept: 3.0
    // when the stream was read through, 10.0 otherwise.
    instance->Component()->setState(&stream);
    EXPECT_EQ(StateBytes::Params(SaveState(instance->Component()))[0], row.ReadsThroughFailingReads ? 3.0 : 10.0);
    // The instance gives back the host context it held.
    instance.reset();
    // A count of 1 leaves only the host object's own reference, so the instance gave back every
    // reference it took.
    EXPECT_EQ(host.RefCount(), 1u);
  }
}

// A host context that answers no IHostApplication, here a MemoryStream, gets the same rules as an
// unknown name: mono to stereo is refused and mono to mono is accepted.
TEST_F(BusTest, HostContextWithoutApplicationIsAnUnknownHost)
{
  MemoryStream notAHost;
  // Built directly from the fixture's factory, so that Initialize can receive an object that is
  // not a host application.
  PluginInstance instance(mFactory, kPelmorClassId);
  ASSERT_TRUE(instance.Valid());
  ASSERT_EQ(instance.Initialize(&notAHost), kResultOk);
  SpeakerArrangement mono = SpeakerArr::kMono;
  SpeakerArrangement stereo = SpeakerArr::kStereo;
  EXPECT_EQ(instance.Processor()->setBusArrangements(&mono, 1, &stereo, 1), kResultFalse);
  EXPECT_EQ(instance.Processor()->setBusArrangements(&mono, 1, &mono, 1), kResultOk);
}

} // namespace
} // namespace vst3host
