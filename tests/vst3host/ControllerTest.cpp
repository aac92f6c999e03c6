// The edit-controller side of an instance: the 19 host parameters with every ParameterInfo
// field, value texts both ways, conversions, host edits, the unit, and the processor's
// answers about sample sizes, latency and tail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "ModuleFixture.h"
#include "vst3/IUnitInfo.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;

// Used to check that value texts and conversions of the bypass handle a NaN input.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The fields expected from getParameterInfo at one list position.
struct ParameterRow
{
  Vst::ParamID Id;
  const char* Title;
  int32 StepCount;
  // Compared exactly, without a tolerance, both against ParameterInfo and against
  // getParamNormalized before any change.
  double DefaultNormalized;
  int32 Flags;
};

// The host parameter list in container order: the bypass first, then ParamIDs 0 to 17.
const ParameterRow kParameterList[] = {
  {65536, "Bypass", 1, 0.0, 0x10009},
  {0, "Low Gain Left", 20, 0.5, 1},   {1, "Low Gain Right", 20, 0.5, 1},  {2, "Low Freq Left", 5, 0.0, 1},
  {3, "Low Freq Right", 5, 0.0, 1},   {4, "Mid Gain Left", 20, 0.5, 1},   {5, "Mid Gain Right", 20, 0.5, 1},
  {6, "Mid Freq Left", 5, 0.0, 1},    {7, "Mid Freq Right", 5, 0.0, 1},   {8, "High Gain Left", 20, 0.5, 1},
  {9, "High Gain Right", 20, 0.5, 1}, {10, "High Freq Left", 5, 0.0, 1},  {11, "High Freq Right", 5, 0.0, 1},
  {12, "Output Left", 20, 0.5, 1},    {13, "Output Right", 20, 0.5, 1},   {14, "Bypass Left", 1, 1.0, 1},
  {15, "Bypass Right", 1, 1.0, 1},    {16, "Mid-Side", 1, 0.0, 1},        {17, "Link", 1, 1.0, 1},
};

class ControllerTest : public InstanceTest
{
};

// getParameterInfo takes the list position, so index 0 is the bypass and index i + 1 is ParamID i,
// while getParamNormalized is asked by ParamID.
TEST_F(ControllerTest, ParameterListHasEveryField)
{
  ASSERT_EQ(Controller()->getParameterCount(), 19);
  for (int32 index = 0; index < 19; ++index)
  {
    const ParameterRow& row = kParameterList[index];
    SCOPED_TRACE(row.Title);
    Vst::ParameterInfo info;
    // The 0xCD fill before the call exposes any field the controller leaves unwritten.
    std::memset(&info, 0xCD, sizeof(info));
    ASSERT_EQ(Controller()->getParameterInfo(index, info), kResultOk);
    EXPECT_EQ(info.id, row.Id);
    EXPECT_EQ(Narrow(info.title), row.Title);
    // The terminator must sit directly after the expected characters.
    EXPECT_EQ(info.title[std::strlen(row.Title)], 0);
    EXPECT_EQ(info.shortTitle[0], 0);
    EXPECT_EQ(info.units[0], 0);
    EXPECT_EQ(info.stepCount, row.StepCount);
    EXPECT_EQ(info.defaultNormalizedValue, row.DefaultNormalized);
    EXPECT_EQ(info.unitId, 0);
    EXPECT_EQ(info.flags, row.Flags);
    // Before any change every parameter holds its default.
    EXPECT_EQ(Controller()->getParamNormalized(row.Id), row.DefaultNormalized);
  }
}

TEST_F(ControllerTest, ParameterInfoOutsideTheListLeavesTheOutputAlone)
{
  // 65536 is the bypass's ParamID, but as a list index it is out of range, just like -1 and 19.
  for (int32 index : {-1, 19, 65536})
  {
    Vst::ParameterInfo info;
    std::memset(&info, 0xCD, sizeof(info));
    EXPECT_EQ(Controller()->getParameterInfo(index, info), kResultFalse) << index;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&info);
    // Every byte must still be 0xCD, so a refused call writes nothing at all.
    EXPECT_EQ(std::count(bytes, bytes + sizeof(info), 0xCD), static_cast<long>(sizeof(info))) << index;
  }
}

TEST_F(ControllerTest, ValueTexts)
{
  struct Row
  {
    Vst::ParamID Id;
    double Normalized;
    const char* Text;
  };
  const Row rows[] = {
    {0, 0.5, "10"},  {0, 0.0, "0"},     {0, 1.0, "20"},   {0, 0.525, "11"}, {0, 0.524, "10"},
    {2, 0.5, "3"},   {2, 1.0, "5"},     {14, 0.49, "0"},  {14, 0.5, "1"},   {17, 0.0, "0"},
    {65536, 0.49, "off"}, {65536, 0.5, "on"}, {65536, 1.0, "on"}, {65536, 5.0, "on"},
    {65536, -1.0, "off"}, {65536, -1e300, "off"}, {65536, kNaN, "off"},
  };
  for (const Row& row : rows)
  {
    Vst::String128 text;
    // The 0xFFFF fill makes a missing terminator show up in Narrow's result.
    std::fill(std::begin(text), std::end(text), char16(0xFFFF));
    ASSERT_EQ(Controller()->getParamStringByValue(row.Id, row.Normalized, text), kResultOk) << row.Id;
    EXPECT_EQ(Narrow(text), row.Text) << row.Id << " at " << row.Normalized;
  }
  Vst::String128 text;
  EXPECT_EQ(Controller()->getParamStringByValue(99, 0.5, text), kResultFalse);
}

// "7" gives 7 / 20 = 0.35. "25" is clamped to 1.0 and "-4" to 0.0. "10.5" rounds to 11, giving
// 0.55. For id 3, "2" gives 2 / 5 = 0.4. Leading blanks and trailing text are ignored (" 7 dB"),
// text that is not a number reads as 0, and the bypass accepts only the exact lower-case "on" and
// "off".
TEST_F(ControllerTest, ValuesFromTexts)
{
  struct Row
  {
    Vst::ParamID Id;
    std::u16string Text;
    tresult Result;
    double Normalized;
  };
  const Row rows[] = {
    {0, u"7", kResultOk, 0.35},      {0, u"25", kResultOk, 1.0},     {0, u"abc", kResultOk, 0.0},
    {0, u"-4", kResultOk, 0.0},      {0, u"10.5", kResultOk, 0.55},  {3, u"2", kResultOk, 0.4},
    {0, u" 7 dB", kResultOk, 0.35},  {0, u"+.7e1", kResultOk, 0.35}, {0, u"1e400", kResultOk, 1.0},
    {0, u"1e-400", kResultOk, 0.0},  {0, u"0x10", kResultOk, 0.0},   {0, u"", kResultOk, 0.0},
    // Not decimal numbers.
    {0, u"nan", kResultOk, 0.0},     {0, u"inf", kResultOk, 0.0},    {0, u"-infinity", kResultOk, 0.0},
    // Characters outside the 8-bit code page are not read as their low bytes ("15", "7").
    {0, u"\u0131\u0135", kResultOk, 0.0}, {0, u"\u0137", kResultOk, 0.0},
    {65536, u"on", kResultOk, 1.0},  {65536, u"off", kResultOk, 0.0},
    {65536, u"ON", kResultFalse, -1.0}, {65536, u"1", kResultFalse, -1.0}, {65536, u"\u016fn", kResultFalse, -1.0},
    {65536, u"on ", kResultFalse, -1.0}, {99, u"1", kResultFalse, -1.0},
  };
  for (const Row& row : rows)
  {
    std::u16string text = row.Text;
    const std::string label = Narrow(text.c_str());
    // -1.0 is the starting value, but the value is only compared for rows that expect kResultOk.
    double value = -1.0;
    EXPECT_EQ(Controller()->getParamValueByString(row.Id, text.data(), value), row.Result) << label;
    if (row.Result == kResultOk)
    {
      EXPECT_DOUBLE_EQ(value, row.Normalized) << row.Id << " from " << label;
    }
  }
}

TEST_F(ControllerTest, PlainAndNormalizedConversions)
{
  struct Row
  {
    Vst::ParamID Id;
    double Normalized;
    double Plain;
  };
  // 0.525 of the 0 to 20 range is 10.5, which rounds to 11. Unknown id 99 passes the value through
  // unchanged in both directions (0.3 and 42).
  const Row toPlain[] = {{0, 0.5, 10},        {0, 0.525, 11},     {2, 0.5, 3},        {16, 0.5, 1},
                         {65536, 0.49, 0},    {65536, 0.75, 1},   {65536, 0.5, 1},    {65536, 5.0, 1},
                         {65536, -0.3, 0},    {65536, -1.0, -2},  {65536, kNaN, 0},   {65536, -1e300, INT32_MIN},
                         {99, 0.3, 0.3}};
  for (const Row& row : toPlain)
    EXPECT_DOUBLE_EQ(Controller()->normalizedParamToPlain(row.Id, row.Normalized), row.Plain) << row.Id;
  // Gain plains are clamped (25 gives 1.0, -3 gives 0.0), and plain 3 for id 3 gives 3 / 5 = 0.6.
  // Bypass plains pass through unclamped (2 gives 2.0, -1 gives -1.0).
  const Row toNormalized[] = {{0, 0.35, 7}, {0, 1.0, 25}, {0, 0.0, -3}, {3, 0.6, 3}, {65536, 1.0, 1},
                              {65536, 2.0, 2}, {65536, -1.0, -1}, {99, 42, 42}};
  for (const Row& row : toNormalized)
    EXPECT_DOUBLE_EQ(Controller()->plainParamToNormalized(row.Id, row.Plain), row.Normalized) << row.Id;
}

TEST_F(ControllerTest, SetParamNormalized)
{
  EXPECT_EQ(Controller()->setParamNormalized(5, 0.25), kResultOk);
  EXPECT_EQ(Controller()->getParamNormalized(5), 0.25);
  EXPECT_EQ(Controller()->setParamNormalized(kBypassParamId, 1.0), kResultOk);
  EXPECT_EQ(Controller()->getParamNormalized(kBypassParamId), 1.0);
  EXPECT_EQ(Controller()->setParamNormalized(99, 0.5), kResultFalse);
  // The unknown id is refused and then reads as 0.0.
  EXPECT_EQ(Controller()->getParamNormalized(99), 0.0);

  // The plug-in's value follows (it is saved), the host's processing bypass does not.
  MemoryStream stream;
  ASSERT_EQ(Component()->getState(&stream), kResultOk);
  ASSERT_EQ(stream.Bytes().size(), 160u);
  double mid;
  // Parameter copies start at byte 12 as 8-byte doubles, so ParamID 5 sits at 12 + 40 = 52, and
  // 0.25 of 20 dB is 5.0.
  std::memcpy(&mid, stream.Bytes().data() + 12 + 8 * 5, 8);
  EXPECT_EQ(mid, 5.0);
  int32 flag;
  // 12 + 18 × 8 = 156, so this 4-byte value follows the 18 doubles and ends the 160-byte stream.
  // It stays 0 even though the bypass was set to 1.0.
  std::memcpy(&flag, stream.Bytes().data() + 156, 4);
  EXPECT_EQ(flag, 0);
}

TEST_F(ControllerTest, SecondInitializeIsRefusedAndRegistersNothingTwice)
{
  HostApplication other(u"Other host");
  // The second initialize is refused; the parameter count of 19, the single bus and the other
  // host's count of 1 show nothing was registered or retained.
  EXPECT_EQ(Component()->initialize(&other), kResultFalse);
  EXPECT_EQ(Controller()->getParameterCount(), 19);
  EXPECT_EQ(other.RefCount(), 1u);
  EXPECT_EQ(Component()->getBusCount(Vst::kAudio, Vst::kInput), 1);
}

TEST_F(ControllerTest, ControllerStateCallsDoNothing)
{
  MemoryStream stream({'x', 'y', 'z'});
  // None of the three calls reads or writes: the bytes stay "xyz" and the stream position stays at
  // 0.
  EXPECT_EQ(Controller()->setComponentState(&stream), kResultOk);
  EXPECT_EQ(Controller()->setState(&stream), kResultOk);
  EXPECT_EQ(Controller()->getState(&stream), kResultOk);
  EXPECT_EQ(stream.Bytes(), (std::vector<char>{'x', 'y', 'z'}));
  int64 pos = -1;
  stream.tell(&pos);
  EXPECT_EQ(pos, 0);
}

TEST_F(ControllerTest, OneRootUnit)
{
  void* obj = nullptr;
  // queryInterface adds a reference to the returned IUnitInfo, which is released at the end of the
  // test.
  ASSERT_EQ(Controller()->queryInterface(Vst::IUnitInfo::iid.bytes, &obj), kResultOk);
  auto* units = static_cast<Vst::IUnitInfo*>(obj);
  ASSERT_EQ(units->getUnitCount(), 1);
  Vst::UnitInfo info;
  ASSERT_EQ(units->getUnitInfo(0, info), kResultOk);
  EXPECT_EQ(info.id, 0);
  EXPECT_EQ(info.parentUnitId, -1);
  EXPECT_EQ(Narrow(info.name), "Root");
  EXPECT_EQ(info.programListId, -1);
  EXPECT_EQ(units->getProgramListCount(), 0);
  units->release();
}

TEST_F(ControllerTest, SampleSizesLatencyAndTail)
{
  EXPECT_EQ(Processor()->canProcessSampleSize(Vst::kSample32), kResultOk);
  EXPECT_EQ(Processor()->canProcessSampleSize(Vst::kSample64), kResultOk);
  EXPECT_EQ(Processor()->canProcessSampleSize(2), kResultFalse);
  EXPECT_EQ(Processor()->getLatencySamples(), 0u);
  EXPECT_EQ(Processor()->getTailSamples(), 0u);

  // The fields in order are process mode, symbolic sample size, largest block and sample rate; a
  // symbolic size of 2 is neither 32 nor 64 bits and is refused.
  Vst::ProcessSetup unknownSize{Vst::kRealtime, 2, kMaxBlockFrames, kSampleRate};
  EXPECT_EQ(Processor()->setupProcessing(unknownSize), kResultFalse);
  for (int32 size : {Vst::kSample32, Vst::kSample64})
  {
    Vst::ProcessSetup setup{Vst::kRealtime, size, kMaxBlockFrames, kSampleRate};
    EXPECT_EQ(Processor()->setupProcessing(setup), kResultOk) << size;
  }
  EXPECT_EQ(Component()->setActive(true), kResultOk);
  EXPECT_EQ(Processor()->setProcessing(true), kResultOk);
  EXPECT_EQ(Processor()->setProcessing(false), kResultOk);
  EXPECT_EQ(Component()->setActive(false), kResultOk);
}

} // namespace
} // namespace vst3host
