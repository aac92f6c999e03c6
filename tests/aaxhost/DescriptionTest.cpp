// The description in-process: name texts and channel texts other than the shipped ones, stem
// formats, properties a host's older property interface refuses, and component records with
// the limits and options Pelmor itself never uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "AAX_Exception.h"
#include "AAX_Services.h"
#include "AAX_VCollection.h"
#include "AaxDescription.h"
#include "AaxInstance.h"
#include "ExpectedDescription.h"
#include "RecordingHost.h"
#include "aax/AAX_CIPlugParameters.h"

namespace aaxhost
{
namespace
{

// Log lines that contain any of the fragments, in log order.
std::vector<std::string> Containing(const std::vector<std::string>& log, const std::vector<std::string>& fragments)
{
  // The break adds a line only once, even when several fragments match it.
  std::vector<std::string> lines;
  for (const std::string& line : log)
    for (const std::string& fragment : fragments)
      if (line.find(fragment) != std::string::npos)
      {
        lines.push_back(line);
        break;
      }
  return lines;
}

// Describes Pelmor with other texts into a fresh recording host, which also takes the reports.
class DescriptionTest : public ::testing::Test
{
protected:
  // Clears the global host services so that no later test reaches a destroyed host.
  void TearDown() override { AAX::SetHostServices(nullptr); }

  // Each call replaces the host, so its log holds only this description; the host is installed as
  // global services first, because asserts and traces are reported through them.
  AAX_Result Describe(const char* nameText, const char* channelText, bool newerPropertyInterface = true)
  {
    host = std::make_unique<RecordingHost>();
    host->NewerPropertyInterface = newerPropertyInterface;
    AAX::SetHostServices(host.get());
    AAX_VCollection collection(host.get());
    return DescribeAaxEffects(&collection, nameText, channelText);
  }

  std::unique_ptr<RecordingHost> host;
};

// Names end at the first empty line: "Pelmor\n\nPelmor EQ" gives one name, a leading break gives
// none, and a trailing break is ignored; each name shows up as both an effect name and a package
// name.
TEST_F(DescriptionTest, NameTextsSplitAtLineBreaks)
{
  const struct
  {
    const char* Text;
    std::vector<std::string> Names;
  } cases[] = {{"Pelmor", {"Pelmor"}},
               {"Pelmor\nPelmor EQ", {"Pelmor", "Pelmor EQ"}},
               {"Pelmor\n\nPelmor EQ", {"Pelmor"}},
               {"\nPelmor", {}},
               {"Pelmor\n", {"Pelmor"}},
               {"", {}}};
  for (const auto& c : cases)
  {
    EXPECT_EQ(Describe(c.Text, "1-1 2-2"), AAX_SUCCESS) << c.Text;
    std::vector<std::string> expected;
    for (const std::string& name : c.Names)
    {
      expected.push_back("effect1.AddName " + name);
      expected.push_back("AddPackageName " + name);
    }
    EXPECT_EQ(Containing(host->Log, {"AddName ", "AddPackageName "}), expected) << c.Text;
  }
}

// Properties 51 and 52 carry the value AaxStemFormatFor gives for the first input and output bus,
// so two channels give 0x10002, and counts or "*" without a format give 0xff9c0000.
TEST_F(DescriptionTest, ChannelTextsGiveTheirComponents)
{
  const std::string ef1 = Hex(FourCC("IEF1")), ef2 = Hex(FourCC("IEF2"));
  const std::string ea1 = Hex(FourCC("IEA1")), ea2 = Hex(FourCC("IEA2"));
  const struct
  {
    const char* Text;
    std::vector<std::string> Lines;
  } cases[] = {
    {"1-1 2-2",
     {"map1.AddProperty 51 0x1", "map1.AddProperty 52 0x1", "map1.AddProperty 13 " + ef1, "map1.AddProperty 14 " + ea1,
      "map2.AddProperty 51 0x10002", "map2.AddProperty 52 0x10002", "map2.AddProperty 13 " + ef2,
      "map2.AddProperty 14 " + ea2}},
    // Side-chain branch: only configurations with one input bus, identifiers in described order.
    {"1-1 1.1-1 2-2 2.1-2",
     {"component1.AddSideChainIn 26", "map1.AddProperty 116 0x1", "map1.AddProperty 51 0x1", "map1.AddProperty 52 0x1",
      "map1.AddProperty 13 " + ef1, "map1.AddProperty 14 " + ea1, "component2.AddSideChainIn 26",
      "map2.AddProperty 116 0x1", "map2.AddProperty 51 0x10002", "map2.AddProperty 52 0x10002",
      "map2.AddProperty 13 " + ef2, "map2.AddProperty 14 " + ea2}},
    // Auxiliary output stems: one per output bus after the first.
    {"2-2.1",
     {"component1.AddAuxOutputStem 0 0x1 Output 2", "map1.AddProperty 51 0x10002", "map1.AddProperty 52 0x10002",
      "map1.AddProperty 13 " + ef1, "map1.AddProperty 14 " + ea1}},
    {"1-1.2.6",
     {"component1.AddAuxOutputStem 0 0x10002 Output 2", "component1.AddAuxOutputStem 0 0x60006 Output 3",
      "map1.AddProperty 51 0x1", "map1.AddProperty 52 0x1", "map1.AddProperty 13 " + ef1,
      "map1.AddProperty 14 " + ea1}},
    // "*" and counts without a stem format.
    {"*-*",
     {"map1.AddProperty 51 0xff9c0000", "map1.AddProperty 52 0xff9c0000", "map1.AddProperty 13 " + ef1,
      "map1.AddProperty 14 " + ea1}},
    {"11-17",
     {"map1.AddProperty 51 0xff9c0000", "map1.AddProperty 52 0xff9c0000", "map1.AddProperty 13 " + ef1,
      "map1.AddProperty 14 " + ea1}},
    // A configuration without an input bus.
    {"0-2",
     {"map1.AddProperty 51 0xff9c0000", "map1.AddProperty 52 0x10002", "map1.AddProperty 13 " + ef1,
      "map1.AddProperty 14 " + ea1}},
    // Only as many configurations as there are type identifiers.
    {"1-1 2-2 6-6",
     {"map1.AddProperty 51 0x1", "map1.AddProperty 52 0x1", "map1.AddProperty 13 " + ef1, "map1.AddProperty 14 " + ea1,
      "map2.AddProperty 51 0x10002", "map2.AddProperty 52 0x10002", "map2.AddProperty 13 " + ef2,
      "map2.AddProperty 14 " + ea2}},
  };
  for (const auto& c : cases)
  {
    EXPECT_EQ(Describe("Pelmor", c.Text), AAX_SUCCESS) << c.Text;
    // Only the lines these fragments pick out are compared, in log order.
    EXPECT_EQ(Containing(host->Log, {".AddProperty 51 ", ".AddProperty 52 ", ".AddProperty 13 ", ".AddProperty 14 ",
                                     ".AddProperty 116 ", "AddSideChainIn", "AddAuxOutputStem"}),
              c.Lines)
      << c.Text;
    // Each text must describe exactly one effect without any assert.
    EXPECT_TRUE(host->Lines("assert").empty()) << c.Text;
    EXPECT_EQ(host->Lines("AddEffect").size(), 1u) << c.Text;
  }
}

// Counts missing from the table, such as 0, 11, 15, 17, 64 and -64, all give 0xff9c0000; the same
// count is tried on input bus 0 and on output bus 1.
TEST(AaxStemFormatForTest, ChannelCountsMapToTheirStemFormats)
{
  const struct
  {
    int Channels;
    uint32_t StemFormat;
  } cases[] = {{1, 0x1},        {2, 0x10002},     {3, 0x20003},     {4, 0xe0004},     {5, 0x50005},
               {6, 0x60006},    {7, 0xb0007},     {8, 0xc0008},     {9, 0x120009},    {10, 0xd000a},
               {16, 0x130010},  {0, 0xff9c0000},  {11, 0xff9c0000}, {15, 0xff9c0000}, {17, 0xff9c0000},
               {64, 0xff9c0000}, {-64, 0xff9c0000}};
  for (const auto& c : cases)
  {
    iplug::IOConfig config;
    config.InputBusChannels = {c.Channels};
    config.OutputBusChannels = {2, c.Channels};
    EXPECT_EQ(AaxStemFormatFor(config, iplug::kInput, 0), c.StemFormat) << c.Channels;
    EXPECT_EQ(AaxStemFormatFor(config, iplug::kOutput, 1), c.StemFormat) << c.Channels;
  }
  // A bus index past the end, or a direction without buses, gives AAX_eStemFormat_None.
  iplug::IOConfig config;
  config.InputBusChannels = {2};
  EXPECT_EQ(AaxStemFormatFor(config, iplug::kInput, 1), AAX_eStemFormat_None) << "a bus that does not exist";
  EXPECT_EQ(AaxStemFormatFor(config, iplug::kOutput, 0), AAX_eStemFormat_None);
}

// With outputs {2, 1}, FillAaxSetup adds one auxiliary stem for the second bus, named "Output 2",
// and leaves mGlobalMIDIEventMask at its default.
TEST(AaxSetupRecordTest, DefaultsAndFill)
{
  const iplug::AaxSetupRecord defaults;
  EXPECT_EQ(std::string(defaults.mInputMIDINodeName), "InputMIDI");
  EXPECT_EQ(defaults.mAuxOutputStemFormats[31], AAX_eStemFormat_Mono);
  EXPECT_EQ(defaults.mHybridInputStemFormat, AAX_eStemFormat_None);
  EXPECT_EQ(defaults.mPluginID, FourCC("none"));
  EXPECT_TRUE(defaults.mCanBypass);
  EXPECT_TRUE(defaults.mKeepProperty304);
  EXPECT_FALSE(defaults.mNeedsTransport);

  iplug::IOConfig config;
  config.InputBusChannels = {2};
  config.OutputBusChannels = {2, 1};
  iplug::AaxSetupRecord record;
  FillAaxSetup(config, FourCC("IEF2"), FourCC("IEA2"), record);
  EXPECT_EQ(record.mNumAuxOutputStems, 1);
  EXPECT_EQ(record.mAuxOutputStemNames[0], "Output 2");
  EXPECT_EQ(record.mManufacturerID, FourCC("Tarq"));
  EXPECT_EQ(record.mProductID, FourCC("Pmr1"));
  EXPECT_EQ(std::string(record.mOutputMIDINodeName), "Pelmor Midi");
  EXPECT_EQ(record.mInputMIDIChannelMask, 1u);
  EXPECT_TRUE(record.mNeedsTransport);
  EXPECT_FALSE(record.mWantsSideChain);
  EXPECT_EQ(record.mGlobalMIDIEventMask, 0xffffu) << "untouched";
}

// The older property interface refuses the 4-, 9-, 10- and 16-channel formats by throwing before
// the host is asked; the newer one accepts every case, and each case runs with both.
TEST_F(DescriptionTest, NewerStemFormatsNeedTheNewerPropertyInterface)
{
  const struct
  {
    const char* Text;
    bool Refused;
  } cases[] = {{"4-4", true},  {"9-9", true},  {"10-10", true}, {"16-16", true}, {"1-8", false},
               {"8-8", false}, {"7-7", false}, {"*-*", false},  {"12-12", false}};
  for (const auto& c : cases)
  {
    for (const bool newer : {false, true})
    {
      // A refusal is expected only when the case says so and the older interface is in use.
      const bool refused = c.Refused && !newer;
      try
      {
        EXPECT_EQ(Describe("Pelmor", c.Text, newer), AAX_SUCCESS) << c.Text;
        EXPECT_FALSE(refused) << c.Text;
      }
      catch (const AAX::Exception::ResultError& error)
      {
        EXPECT_TRUE(refused) << c.Text << " newer " << newer;
        EXPECT_EQ(error.Result(), AAX_ERROR_PROPERTY_UNDEFINED);
        // The throw is traced once, with the result's name and number.
        EXPECT_EQ(host->Lines("trace"),
                  std::vector<std::string>{"trace AAX_CheckedResult - throwing AAX_ERROR_PROPERTY_UNDEFINED (-20039)"});
        EXPECT_TRUE(host->Lines("map1.AddProperty 51").empty()) << "refused without asking the host";
        EXPECT_TRUE(host->Lines("AddEffect").empty());
      }
    }
  }
}

// ---- Component records ----

// Describes one component from a record into the recording host.
std::vector<std::string> DescribeRecord(RecordingHost& host, const iplug::AaxSetupRecord& record)
{
  // The services are installed only for this call; the log is returned as a copy.
  AAX::SetHostServices(&host);
  AAX_VCollection collection(&host);
  AAX_VEffectDescriptor* effect = collection.NewDescriptor();
  EXPECT_EQ(iplug::AAX_CIPlugParameters::DescribeComponent(effect, record), AAX_SUCCESS);
  AAX::SetHostServices(nullptr);
  return host.Log;
}

// Builds the text of an expected assert line from the file path, the line and the condition.
std::string ParametersAssert(int line, const std::string& condition)
{
  return std::string("assert ") + kParametersPath + ":" + std::to_string(line) + " " + condition + " kind 1";
}

TEST(DescribeComponentTest, RecordsGiveFieldsNodesAndPropertiesInOrder)
{
  const std::string hybridCondition = "(AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) == "
                                      "(AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat)";
  // Static so that the pointer put into the record stays valid while the lambda runs.
  static const uint32_t meters[] = {1, 2};
  const struct
  {
    const char* Name;
    std::function<void(iplug::AaxSetupRecord&)> Change;
    // Every property number must appear exactly and in this order.
    std::vector<uint32_t> Properties; // numbers, in order
    std::vector<std::string> Lines;   // lines that must be there, in this order
    std::vector<std::string> Asserts;
  } cases[] = {
    {"defaults", [](iplug::AaxSetupRecord&) {}, {56, 51, 52, 60, 300, 11, 12, 13}, {"component1.AddPrivateData 7 4 0"}, {}},
    {"Pelmor's options", [](iplug::AaxSetupRecord& r) { r.mNeedsTransport = true; r.mAudioSuiteID = FourCC("IEA1"); },
     {56, 51, 52, 60, 300, 306, 11, 12, 13, 14}, {"component1.AddMIDINode 7 3 Transport 0xffff"}, {}},
    {"every optional property",
     [](iplug::AaxSetupRecord& r) {
       r.mSetProperty151 = true;
       r.mHybridInputStemFormat = AAX_eStemFormat_Stereo;
       r.mHybridOutputStemFormat = AAX_eStemFormat_Mono;
       r.mWantsSideChain = true;
       r.mNeedsTransport = true;
       r.mAudioSuiteID = FourCC("IEA1");
       r.mKeepProperty304 = false;
       r.mCanBypass = false;
       r.mProperty56Value = 3;
     },
     {151, 91, 90, 116, 56, 51, 52, 60, 300, 306, 11, 12, 13, 14, 304},
     {"component1.AddSideChainIn 26", "map1.AddProperty 151 0x1", "map1.AddProperty 91 0x10002",
      "map1.AddProperty 90 0x1", "map1.AddProperty 56 0x3", "map1.AddProperty 60 0x0", "map1.AddProperty 304 0x0"},
     {}},
    {"one hybrid format only", [](iplug::AaxSetupRecord& r) { r.mHybridOutputStemFormat = AAX_eStemFormat_Stereo; },
     {56, 51, 52, 60, 300, 11, 12, 13}, {}, {ParametersAssert(200, hybridCondition)}},
    {"MIDI nodes and meters",
     [](iplug::AaxSetupRecord& r) {
       r.mNeedsGlobalMIDI = true;
       r.mNeedsInputMIDI = true;
       r.mNeedsOutputMIDI = true;
       r.mNumAdditionalInputMIDINodes = 2;
       r.mNumMeters = 2;
       r.mMeterIDs = meters;
     },
     {56, 51, 52, 60, 300, 11, 12, 13},
     {"component1.AddMIDINode 6 2 GlobalMIDI 0xffff", "component1.AddMIDINode 4 0 InputMIDI 0xffff",
      "component1.AddMIDINode 5 1 OutputMIDI 0xffff", "component1.AddMIDINode 8 0 InputMIDI 0xffff",
      "component1.AddMIDINode 9 0 InputMIDI 0xffff", "component1.AddPrivateData 10 4 0", "component1.AddMeters 24 2"},
     {}},
    {"too many MIDI nodes", [](iplug::AaxSetupRecord& r) { r.mNumAdditionalInputMIDINodes = 16; },
     {56, 51, 52, 60, 300, 11, 12, 13}, {"component1.AddMIDINode 22 0 InputMIDI 0xffff", "component1.AddAudioIn 0"},
     {ParametersAssert(148, "setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes")}},
    {"too many stems",
     [](iplug::AaxSetupRecord& r) {
       r.mNumAuxOutputStems = 33;
       for (size_t s = 0; s < r.mAuxOutputStemNames.size(); ++s)
         r.mAuxOutputStemNames[s] = "Output " + std::to_string(s + 2);
     },
     {56, 51, 52, 60, 300, 11, 12, 13},
     {"component1.AddAuxOutputStem 0 0x1 Output 2", "component1.AddAuxOutputStem 0 0x1 Output 33",
      "component1.AddPrivateData 23 8 0"},
     {ParametersAssert(178, "setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems")}},
  };
  // Each case starts from a default record and a fresh host.
  for (const auto& c : cases)
  {
    iplug::AaxSetupRecord record;
    c.Change(record);
    RecordingHost host;
    const std::vector<std::string> log = DescribeRecord(host, record);

    std::vector<uint32_t> properties;
    // stoul reads the number after the prefix and stops at the following space.
    for (const std::string& line : host.Lines("map1.AddProperty "))
      properties.push_back(static_cast<uint32_t>(std::stoul(line.substr(std::string("map1.AddProperty ").size()))));
    EXPECT_EQ(properties, c.Properties) << c.Name;
    // Expected lines must appear in order but need not be adjacent; each search starts at the
    // previous match.
    auto next = log.begin();
    for (const std::string& line : c.Lines)
    {
      next = std::find(next, log.end(), line);
      EXPECT_NE(next, log.end()) << c.Name << ": " << line;
    }
    EXPECT_EQ(host.Lines("assert"), c.Asserts) << c.Name;
    // Stems are capped at 32, so the 33 requested in "too many stems" give 32 lines, from "Output
    // 2" to "Output 33".
    EXPECT_EQ(host.Lines("component1.AddAuxOutputStem").size(),
              static_cast<size_t>(std::clamp(record.mNumAuxOutputStems, 0, 32)))
      << c.Name;
    // Adding the component to the effect is the last thing each description does.
    EXPECT_EQ(log.back(), "effect1.AddComponent component1") << c.Name;
  }
}

// Field 23 of 8 bytes gets an address and no report; 16 bytes get an address and a report; 4 bytes
// get a report and only zeros; fields 6 and 24 of 4 bytes are zeroed without a report.
TEST(ResetFieldDataTest, PrivateDataOfAnotherSizeIsReported)
{
  RecordingHost host;
  AAX::SetHostServices(&host);
  AAX_IEffectParameters* params = CreateAaxParameters();
  ASSERT_NE(params, nullptr);
  const struct
  {
    int32_t Field;
    uint32_t Size;
    bool Reported;
    bool HoldsAddress;
  } cases[] = {{23, 8, false, true}, {23, 16, true, true}, {23, 4, true, false}, {6, 4, false, false},
               {24, 4, false, false}};
  for (const auto& c : cases)
  {
    host.Log.clear();
    // Prefilled with 0x5a so the zeroing can be seen byte by byte.
    std::vector<uint8_t> block(c.Size, 0x5a);
    EXPECT_EQ(params->ResetFieldData(c.Field, block.data(), c.Size), AAX_SUCCESS);
    void* stored = nullptr;
    // Only a block of at least 8 bytes can hold a pointer.
    if (c.Size >= 8)
      std::memcpy(&stored, block.data(), 8);
    EXPECT_EQ(stored != nullptr, c.HoldsAddress) << c.Field << " " << c.Size;
    // Every byte after a stored address, or every byte when there is none, must be zero.
    for (size_t i = c.HoldsAddress ? 8 : 0; i < block.size(); ++i)
      EXPECT_EQ(block[i], 0) << c.Field << " " << c.Size << " byte " << i;
    const std::vector<std::string> expected =
      c.Reported ? std::vector<std::string>{ParametersAssert(98, "iDataSize == sizeof(AAX_SIPlugPrivateData)")}
                 : std::vector<std::string>{};
    EXPECT_EQ(host.Lines("assert"), expected) << c.Field << " " << c.Size;
  }
  // Releases the instance and clears the services the test installed.
  params->Release();
  AAX::SetHostServices(nullptr);
}

} // namespace
} // namespace aaxhost
