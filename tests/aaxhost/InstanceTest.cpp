// Instances of the AAX module, made through creation procedure 0 and initialised by the
// recording host: parameter list, host updates and set requests, chunks and change counter,
// the state port, rendering through the render callback with the master bypass, and output
// equal bit for bit to the core's own processing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "AaxInstance.h"
#include "AaxModule.h"
#include "PelmorTestHost.h"
#include "RecordingHost.h"

namespace aaxhost
{
namespace
{

constexpr uint32_t kPmr1 = FourCC("Pmr1");
constexpr int kChunkBytes = 156;
constexpr double kSampleRate = 48000.0;

AaxModule& Module()
{
  static AaxModule module(PELMOR_AAX_MODULE);
  return module;
}

// The registered module: procedures and components, shared by every instance test.
RecordingHost& Registered()
{
  static RecordingHost host;
  static const bool registered = [] {
    AAX_IACFCollection* definition = nullptr;
    return Module().Loaded() && Module().RegisterPlugin(&host, &definition) == AAX_SUCCESS;
  }();
  EXPECT_TRUE(registered);
  return host;
}

std::unique_ptr<AaxInstance> NewInstance(int component = 1)
{
  RecordingHost& host = Registered();
  auto instance = std::make_unique<AaxInstance>(host.Procs.at(0), host.Components.at(static_cast<size_t>(component)),
                                                static_cast<float>(kSampleRate));
  EXPECT_EQ(instance->InitResult(), AAX_SUCCESS);
  instance->PrepareContext();
  return instance;
}

double ChunkValue(const std::vector<uint8_t>& record, int paramIdx)
{
  double value = 0.0;
  std::memcpy(&value, record.data() + kAaxChunkHeaderBytes + 12 + 8 * paramIdx, sizeof value);
  return value;
}

AaxChunkRecord* Header(std::vector<uint8_t>& record)
{
  return reinterpret_cast<AaxChunkRecord*>(record.data());
}

int32_t Changes(AaxInstance& instance)
{
  int32_t changes = -1;
  instance.Params().GetNumberOfChanges(&changes);
  return changes;
}

struct ParameterRow
{
  const char* Id;
  const char* Name;
  int Steps;
  AAX_EParameterType Type;
  const char* Text;
  double Normalized;
};

TEST(AaxInstanceTest, InitialisationBuildsNineteenParameters)
{
  auto instance = NewInstance();
  AAX_IEffectParameters& params = instance->Params();
  int32_t count = 0;
  ASSERT_EQ(params.GetNumberOfParameters(&count), AAX_SUCCESS);
  ASSERT_EQ(count, 19);
  AAX_CString bypassID("x");
  EXPECT_EQ(params.GetMasterBypassParameter(&bypassID), AAX_SUCCESS);
  EXPECT_EQ(bypassID, "");

  const ParameterRow rows[] = {
    {"", "Master Bypass", 2, AAX_eParameterType_Discrete, "bypass", 0.0},
    {"1", "Low Gain Left", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"2", "Low Gain Right", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"3", "Low Freq Left", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"4", "Low Freq Right", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"5", "Mid Gain Left", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"6", "Mid Gain Right", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"7", "Mid Freq Left", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"8", "Mid Freq Right", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"9", "High Gain Left", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"10", "High Gain Right", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"11", "High Freq Left", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"12", "High Freq Right", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"13", "Output Left", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"14", "Output Right", 128, AAX_eParameterType_Continuous, "10", 0.5},
    {"15", "Bypass Left", 128, AAX_eParameterType_Continuous, "1", 1.0},
    {"16", "Bypass Right", 128, AAX_eParameterType_Continuous, "1", 1.0},
    {"17", "Mid-Side", 128, AAX_eParameterType_Continuous, "0", 0.0},
    {"18", "Link", 128, AAX_eParameterType_Continuous, "1", 1.0},
  };
  std::vector<std::string> registered;
  for (int index = 0; index < count; ++index)
  {
    const ParameterRow& row = rows[index];
    AAX_CString id, name;
    ASSERT_EQ(params.GetParameterIDFromIndex(index, &id), AAX_SUCCESS);
    EXPECT_EQ(id, row.Id) << index;
    EXPECT_EQ(params.GetParameterName(row.Id, &name), AAX_SUCCESS);
    EXPECT_EQ(name, row.Name);
    int32_t steps = 0;
    AAX_EParameterType type{};
    bool automatable = false;
    EXPECT_EQ(params.GetParameterNumberOfSteps(row.Id, &steps), AAX_SUCCESS);
    EXPECT_EQ(params.GetParameterType(row.Id, &type), AAX_SUCCESS);
    EXPECT_EQ(params.GetParameterIsAutomatable(row.Id, &automatable), AAX_SUCCESS);
    EXPECT_EQ(steps, row.Steps) << row.Name;
    EXPECT_EQ(type, row.Type) << row.Name;
    EXPECT_TRUE(automatable) << row.Name;
    EXPECT_EQ(instance->ValueString(row.Id), row.Text) << row.Name;
    EXPECT_EQ(instance->Normalized(row.Id), row.Normalized) << row.Name;
    registered.push_back(std::string("Register ") + row.Id);
  }
  AAX_CString id;
  EXPECT_EQ(params.GetParameterIDFromIndex(19, &id), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(instance->Automation.Log, registered) << "every parameter registered with the host, in order";
  EXPECT_EQ(Changes(*instance), 0);
}

TEST(AaxInstanceTest, ParameterTextsBothWays)
{
  auto instance = NewInstance();
  AAX_IEffectParameters& params = instance->Params();
  const struct
  {
    const char* Id;
    double Normalized;
    const char* Text;
  } toText[] = {{"", 1.0, "on"}, {"", 0.3, "on"}, {"", 0.0, "bypass"}, {"5", 0.52, "10"}, {"5", 0.525, "11"},
                {"5", 0.475, "10"}, {"5", 1.7, "20"}, {"5", -3.0, "0"}, {"3", 0.5, "3"}, {"17", 0.5, "1"}};
  for (const auto& c : toText)
  {
    AAX_CString text;
    EXPECT_EQ(params.GetParameterStringFromValue(c.Id, c.Normalized, &text), AAX_SUCCESS);
    EXPECT_EQ(text, c.Text) << c.Id << " " << c.Normalized;
  }

  const struct
  {
    const char* Id;
    const char* Text;
    AAX_Result Result;
    double Normalized;
  } fromText[] = {{"", "on", AAX_SUCCESS, 1.0},
                  {"", "bypass", AAX_SUCCESS, 0.0},
                  {"", "off", AAX_ERROR_INVALID_STRING_CONVERSION, 0.0},
                  {"5", "7", AAX_SUCCESS, 0.35},
                  {"3", "5", AAX_SUCCESS, 1.0},
                  {"5", "loud", AAX_ERROR_INVALID_STRING_CONVERSION, 0.0},
                  {"19", "1", AAX_ERROR_INVALID_PARAMETER_ID, -1.0}};
  for (const auto& c : fromText)
  {
    double normalized = -1.0;
    EXPECT_EQ(params.GetParameterValueFromString(c.Id, AAX_CString(c.Text), &normalized), c.Result) << c.Text;
    EXPECT_EQ(normalized, c.Normalized) << c.Id << " " << c.Text;
  }
}

// A host update: the AAX parameter and the framework parameter (as the chunk shows it) follow,
// and the host hears the new value.
TEST(AaxInstanceTest, HostUpdatesSetTheParameters)
{
  const struct
  {
    const char* Id;
    double Value;
    AAX_Result Result;
    const char* Text;        // the AAX parameter's text afterwards
    int ParamIdx;            // framework parameter that changes, -1 none
    double Plain;            // its value
    int Changes;             // change counter afterwards
    const char* HostHears;   // automation line, or "" for none
  } cases[] = {
    {"5", 0.52, AAX_SUCCESS, "10", 4, 10.0, 1, ""},
    {"5", 0.525, AAX_SUCCESS, "11", 4, 11.0, 1, "CurrentValue 5 0.55"},
    {"11", 1.0, AAX_SUCCESS, "5", 10, 5.0, 1, "CurrentValue 11 1"},
    {"17", 0.5, AAX_SUCCESS, "1", 16, 1.0, 1, "CurrentValue 17 1"},
    {"18", 0.0, AAX_SUCCESS, "0", 17, 0.0, 1, "CurrentValue 18 0"},
    {"1", 7.0, AAX_SUCCESS, "20", 0, 20.0, 1, "CurrentValue 1 1"},
    {"", 0.3, AAX_SUCCESS, "on", -1, 0.0, 1, "CurrentValue  1"},
    {"", std::numeric_limits<double>::quiet_NaN(), AAX_SUCCESS, "bypass", -1, 0.0, 1, ""},
    {"19", 0.5, AAX_ERROR_INVALID_PARAMETER_ID, nullptr, -1, 0.0, 0, ""},
    {"0", 0.5, AAX_ERROR_INVALID_PARAMETER_ID, nullptr, -1, 0.0, 0, ""},
    {"MasterBypassID", 1.0, AAX_ERROR_INVALID_PARAMETER_ID, nullptr, -1, 0.0, 0, ""},
    {"5", std::numeric_limits<double>::quiet_NaN(), AAX_ERROR_INVALID_ARGUMENT, "10", -1, 0.0, 0, ""},
  };
  for (const auto& c : cases)
  {
    auto instance = NewInstance();
    const std::vector<uint8_t> before = instance->GetChunkRecord();
    instance->Automation.Log.clear();
    EXPECT_EQ(instance->Params().UpdateParameterNormalizedValue(c.Id, c.Value), c.Result) << c.Id;
    if (c.Text)
    {
      EXPECT_EQ(instance->ValueString(c.Id), c.Text) << c.Id;
    }
    const std::vector<uint8_t> after = instance->GetChunkRecord();
    for (int i = 0; i < 18; ++i)
      EXPECT_EQ(ChunkValue(after, i), i == c.ParamIdx ? c.Plain : ChunkValue(before, i)) << c.Id << " param " << i;
    EXPECT_EQ(Changes(*instance), c.Changes) << c.Id;
    const std::vector<std::string> hears =
      std::string(c.HostHears).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.HostHears};
    EXPECT_EQ(instance->Automation.Log, hears) << c.Id;
  }
}

TEST(AaxInstanceTest, SetRequestsAskTheHostAndChangeNothingYet)
{
  auto instance = NewInstance();
  const std::vector<uint8_t> before = instance->GetChunkRecord();
  instance->Automation.Log.clear();
  EXPECT_EQ(instance->Params().SetParameterNormalizedValue("3", 0.5), AAX_SUCCESS);
  EXPECT_EQ(instance->Params().SetParameterNormalizedValue("", 0.7), AAX_SUCCESS);
  EXPECT_EQ(instance->Params().SetParameterNormalizedValue("19", 0.5), AAX_ERROR_INVALID_PARAMETER_ID);
  EXPECT_EQ(instance->Params().SetParameterNormalizedValue("3", std::nan("")), AAX_ERROR_INVALID_ARGUMENT);
  EXPECT_EQ(instance->Params().SetParameterNormalizedValue("", std::nan("")), AAX_SUCCESS);
  EXPECT_EQ(instance->Automation.Log,
            (std::vector<std::string>{"Touch 3", "SetValueRequest 3 0.6", "Release 3", "Touch ", "SetValueRequest  1",
                                      "Release ", "Touch ", "SetValueRequest  0", "Release "}));
  EXPECT_EQ(instance->GetChunkRecord(), before);
  EXPECT_EQ(instance->ValueString("3"), "0");
  EXPECT_EQ(instance->ValueString(""), "bypass");
  EXPECT_EQ(Changes(*instance), 0);

  // The host accepts and sends the value back.
  EXPECT_EQ(instance->Params().UpdateParameterNormalizedValue("3", 0.6), AAX_SUCCESS);
  EXPECT_EQ(ChunkValue(instance->GetChunkRecord(), 2), 3.0);
  EXPECT_EQ(instance->ValueString("3"), "3");
}

TEST(AaxInstanceTest, ChunkIdentityAndSize)
{
  auto instance = NewInstance();
  AAX_IEffectParameters& params = instance->Params();
  int32_t count = 0;
  EXPECT_EQ(params.GetNumberOfChunks(&count), AAX_SUCCESS);
  EXPECT_EQ(count, 1);
  const struct
  {
    int32_t Index;
    AAX_Result Result;
    AAX_CTypeID Id;
  } indices[] = {{0, AAX_SUCCESS, kPmr1}, {1, AAX_ERROR_INVALID_CHUNK_INDEX, 0}, {-1, AAX_ERROR_INVALID_CHUNK_INDEX, 0}};
  for (const auto& c : indices)
  {
    AAX_CTypeID id = 7;
    EXPECT_EQ(params.GetChunkIDFromIndex(c.Index, &id), c.Result);
    EXPECT_EQ(id, c.Id);
  }
  int32_t size = -1;
  EXPECT_EQ(params.GetChunkSize(kPmr1, &size), AAX_SUCCESS);
  EXPECT_EQ(size, kChunkBytes);
  size = -1;
  EXPECT_EQ(params.GetChunkSize(FourCC("Tarq"), &size), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(size, 0);
}

TEST(AaxInstanceTest, GetChunkWritesSizeAndDataOnly)
{
  auto instance = NewInstance();
  std::vector<uint8_t> record(kAaxChunkHeaderBytes + kChunkBytes, 0xee);
  ASSERT_EQ(instance->Params().GetChunk(kPmr1, Header(record)), AAX_SUCCESS);
  EXPECT_EQ(Header(record)->ChunkSize, kChunkBytes);
  for (int offset = 4; offset < kAaxChunkHeaderBytes; ++offset)
    EXPECT_EQ(record[static_cast<size_t>(offset)], 0xee) << "header byte " << offset;

  // A new instance: editor fields 0, 0, 0.0, then the defaults.
  const double defaults[18] = {10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 1, 1, 0, 1};
  for (int offset = 0; offset < 12; ++offset)
    EXPECT_EQ(record[static_cast<size_t>(kAaxChunkHeaderBytes + offset)], 0);
  for (int i = 0; i < 18; ++i)
    EXPECT_EQ(ChunkValue(record, i), defaults[i]);

  // Another chunk ID: nothing is written.
  std::vector<uint8_t> untouched(kAaxChunkHeaderBytes + kChunkBytes, 0xee);
  EXPECT_EQ(instance->Params().GetChunk(FourCC("Tarq"), Header(untouched)), AAX_ERROR_INVALID_CHUNK_ID);
  EXPECT_EQ(untouched, std::vector<uint8_t>(kAaxChunkHeaderBytes + kChunkBytes, 0xee));
}

TEST(AaxInstanceTest, SetChunkRestoresAndAsksTheHostForEveryValue)
{
  auto source = NewInstance();
  source->Params().UpdateParameterNormalizedValue("5", 0.9);
  source->Params().UpdateParameterNormalizedValue("12", 0.4);
  source->Params().UpdateParameterNormalizedValue("18", 0.0);
  const std::vector<uint8_t> saved = source->GetChunkRecord();

  auto target = NewInstance();
  target->Automation.Log.clear();
  ASSERT_EQ(target->Params().SetChunk(kPmr1, reinterpret_cast<const AaxChunkRecord*>(saved.data())), AAX_SUCCESS);
  EXPECT_EQ(target->GetChunkRecord(), saved);
  EXPECT_EQ(Changes(*target), 1);
  ASSERT_EQ(target->Automation.SetRequests.size(), 18u);
  for (int i = 0; i < 18; ++i)
  {
    EXPECT_EQ(target->Automation.SetRequests[static_cast<size_t>(i)].first, std::to_string(i + 1));
    EXPECT_EQ(target->Automation.Log[static_cast<size_t>(3 * i)], "Touch " + std::to_string(i + 1));
    EXPECT_EQ(target->Automation.Log[static_cast<size_t>(3 * i + 2)], "Release " + std::to_string(i + 1));
  }
  EXPECT_EQ(target->Automation.SetRequests[4].second, 18.0 / 20.0);
  EXPECT_EQ(target->Automation.SetRequests[11].second, 2.0 / 5.0);
  EXPECT_EQ(target->Automation.SetRequests[17].second, 0.0);
  EXPECT_EQ(target->ValueString("5"), "10") << "the AAX parameters wait for the host";
}

TEST(AaxInstanceTest, SetChunkRefusesANegativeSizeAndOtherChunks)
{
  auto source = NewInstance();
  source->Params().UpdateParameterNormalizedValue("1", 0.0);
  const std::vector<uint8_t> saved = source->GetChunkRecord();

  const struct
  {
    const char* Name;
    AAX_CTypeID Id;
    int32_t ChunkSize;
    AAX_Result Result;
  } cases[] = {
    {"negative size", kPmr1, -1, AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"most negative size", kPmr1, std::numeric_limits<int32_t>::min(), AAX_ERROR_INCORRECT_CHUNK_SIZE},
    {"another chunk", FourCC("Tarq"), kChunkBytes, AAX_ERROR_INVALID_CHUNK_ID},
  };
  for (const auto& c : cases)
  {
    auto target = NewInstance();
    const std::vector<uint8_t> before = target->GetChunkRecord();
    target->Automation.Log.clear();
    std::vector<uint8_t> record = saved;
    Header(record)->ChunkSize = c.ChunkSize;
    EXPECT_EQ(target->Params().SetChunk(c.Id, Header(record)), c.Result) << c.Name;
    EXPECT_EQ(target->GetChunkRecord(), before) << c.Name;
    EXPECT_TRUE(target->Automation.Log.empty()) << c.Name;
    EXPECT_EQ(Changes(*target), 0) << c.Name;
  }
}

TEST(AaxInstanceTest, SetChunkWithShortDataRestoresAsFarAsItGoes)
{
  auto source = NewInstance();
  for (const char* id : {"1", "2", "3", "4", "5", "6", "7"})
    source->Params().UpdateParameterNormalizedValue(id, 0.8);
  std::vector<uint8_t> record = source->GetChunkRecord();
  Header(record)->ChunkSize = 12 + 8 * 5 + 3;

  auto target = NewInstance();
  const std::vector<uint8_t> before = target->GetChunkRecord();
  ASSERT_EQ(target->Params().SetChunk(kPmr1, Header(record)), AAX_SUCCESS);
  const std::vector<uint8_t> after = target->GetChunkRecord();
  for (int i = 0; i < 18; ++i)
  {
    // Values before the cut are restored, the one cut short is set to 0, later ones stay.
    const double expected = i < 5 ? ChunkValue(record, i) : i == 5 ? 0.0 : ChunkValue(before, i);
    EXPECT_EQ(ChunkValue(after, i), expected) << i;
  }
  EXPECT_EQ(Changes(*target), 1);
  EXPECT_EQ(target->Automation.SetRequests.size(), 18u);
}

TEST(AaxInstanceTest, CompareActiveChunk)
{
  auto instance = NewInstance();
  instance->Params().UpdateParameterNormalizedValue("9", 0.75);
  const std::vector<uint8_t> current = instance->GetChunkRecord();

  auto withValue = [&](int paramIdx, double value) {
    std::vector<uint8_t> record = current;
    std::memcpy(record.data() + kAaxChunkHeaderBytes + 12 + 8 * paramIdx, &value, sizeof value);
    return record;
  };
  auto withEditor = [&] {
    std::vector<uint8_t> record = current;
    const int32_t width = 2000;
    std::memcpy(record.data() + kAaxChunkHeaderBytes, &width, sizeof width);
    return record;
  };
  auto withHeader = [&](AAX_CTypeID id, int32_t size) {
    std::vector<uint8_t> record = current;
    Header(record)->ChunkId = id;
    Header(record)->ChunkSize = size;
    return record;
  };

  const struct
  {
    const char* Name;
    std::vector<uint8_t> Record;
    bool Equal;
  } cases[] = {
    {"just saved", current, true},
    {"one step apart", withValue(8, 14.0), false},
    {"a switch apart", withValue(17, 0.0), false},
    {"below the float32 tolerance", withValue(8, 15.000001), true},
    {"0.00001 against 0", withValue(2, 0.00001), true},
    {"not a number", withValue(3, std::nan("")), false},
    {"only the editor size differs", withEditor(), true},
    {"another chunk", withHeader(FourCC("Tarq"), kChunkBytes), true},
    {"155 bytes", withHeader(kPmr1, 155), false},
    {"no bytes", withHeader(kPmr1, 0), false},
    {"negative size", withHeader(kPmr1, -4), false},
  };
  for (const auto& c : cases)
  {
    bool equal = !c.Equal;
    EXPECT_EQ(
      instance->Params().CompareActiveChunk(reinterpret_cast<const AaxChunkRecord*>(c.Record.data()), &equal),
      AAX_SUCCESS)
      << c.Name;
    EXPECT_EQ(equal, c.Equal) << c.Name;
  }
}

TEST(AaxInstanceTest, ChangeCounterCountsUpdatesAndRestores)
{
  auto instance = NewInstance();
  AAX_IEffectParameters& params = instance->Params();
  params.UpdateParameterNormalizedValue("1", 0.2);
  params.UpdateParameterNormalizedValue("1", 0.2); // same value, still a change
  params.UpdateParameterNormalizedValue("", 1.0);
  params.UpdateParameterNormalizedValue("19", 1.0);
  params.SetParameterNormalizedValue("2", 0.2);
  EXPECT_EQ(Changes(*instance), 3);
  const std::vector<uint8_t> record = instance->GetChunkRecord();
  params.SetChunk(kPmr1, reinterpret_cast<const AaxChunkRecord*>(record.data()));
  EXPECT_EQ(Changes(*instance), 4);
}

TEST(AaxInstanceTest, StatePortReceivesTheLatestStateNumber)
{
  auto instance = NewInstance();
  EXPECT_EQ(instance->Params().GenerateCoefficients(), AAX_SUCCESS);
  EXPECT_TRUE(instance->Controller.Packets.empty()) << "nothing changed yet";
  instance->Params().UpdateParameterNormalizedValue("1", 0.2);
  instance->Params().UpdateParameterNormalizedValue("2", 0.2);
  instance->Params().GenerateCoefficients();
  instance->Params().GenerateCoefficients();
  EXPECT_EQ(instance->Controller.Packets, std::vector<std::string>{"25 8 2"});
  EXPECT_EQ(instance->StateNumber(), 2);
}

TEST(AaxInstanceTest, ContextPreparationFillsThePrivateData)
{
  auto instance = NewInstance();
  const std::vector<uint8_t>& privateData = instance->PrivateBlock(iplug::kAaxFieldPrivateData);
  ASSERT_EQ(privateData.size(), 8u);
  void* stored = nullptr;
  std::memcpy(&stored, privateData.data(), sizeof stored);
  EXPECT_NE(stored, nullptr);
  for (int field : {4, 5, 6, 8, 15, 22, 24})
    EXPECT_EQ(instance->PrivateBlock(field), std::vector<uint8_t>(4, 0)) << "field " << field;
}

// ---- Audio ----

struct FloatSignal
{
  std::vector<float> Left;
  std::vector<float> Right;
};

FloatSignal MakeFloatSignal(int nFrames, unsigned seed)
{
  const pelmor_test::StereoSignal signal = pelmor_test::MakeTestSignal(nFrames, seed);
  FloatSignal result;
  for (int i = 0; i < nFrames; ++i)
  {
    result.Left.push_back(static_cast<float>(signal.Left[static_cast<size_t>(i)]));
    result.Right.push_back(static_cast<float>(signal.Right[static_cast<size_t>(i)]));
  }
  return result;
}

// Renders a signal through an instance in the given block sizes (cycled), stereo or mono.
FloatSignal RenderAax(AaxInstance& instance, const FloatSignal& input, const std::vector<int>& blocks, bool stereo)
{
  FloatSignal output{std::vector<float>(input.Left.size(), -9.0f), std::vector<float>(input.Right.size(), -9.0f)};
  const int total = static_cast<int>(input.Left.size());
  for (int start = 0, b = 0; start < total; ++b)
  {
    const int n = std::min(blocks[static_cast<size_t>(b) % blocks.size()], total - start);
    float* inputs[] = {const_cast<float*>(input.Left.data()) + start, const_cast<float*>(input.Right.data()) + start};
    float* outputs[] = {output.Left.data() + start, output.Right.data() + start};
    instance.Render(inputs, outputs, n);
    start += n;
  }
  if (!stereo)
    output.Right.assign(input.Right.size(), 0.0f);
  return output;
}

// The core's own processing of the same float32 samples, rounded back to float32.
FloatSignal RenderReference(pelmor_test::PelmorTestHost& reference, const FloatSignal& input, bool stereo)
{
  pelmor_test::StereoSignal in;
  in.Left.assign(input.Left.begin(), input.Left.end());
  in.Right.assign(input.Right.begin(), input.Right.end());
  if (!stereo)
    in.Right.assign(in.Right.size(), 0.0);
  const pelmor_test::StereoSignal out = reference.Process(in, 4096);
  FloatSignal result;
  for (size_t i = 0; i < out.Left.size(); ++i)
  {
    result.Left.push_back(static_cast<float>(out.Left[i]));
    result.Right.push_back(stereo ? static_cast<float>(out.Right[i]) : 0.0f);
  }
  return result;
}

void ExpectBitEqual(const std::vector<float>& actual, const std::vector<float>& expected, const char* what)
{
  ASSERT_EQ(actual.size(), expected.size()) << what;
  size_t mismatches = 0;
  for (size_t i = 0; i < actual.size(); ++i)
    if (std::bit_cast<uint32_t>(actual[i]) != std::bit_cast<uint32_t>(expected[i]) && mismatches++ < 3)
      ADD_FAILURE() << what << " differs at " << i << ": " << actual[i] << " vs " << expected[i];
  EXPECT_EQ(mismatches, 0u) << what;
}

// Settings given both to the AAX instance (as host updates) and to the reference.
const std::vector<std::pair<int, double>> kSettings = {{0, 0.85}, {2, 0.6}, {4, 0.2}, {6, 0.8}, {8, 0.65},
                                                       {10, 1.0}, {12, 0.45}, {1, 0.3}, {16, 1.0}, {17, 0.0}};

void Apply(AaxInstance& instance, pelmor_test::PelmorTestHost& reference)
{
  for (const auto& [paramIdx, normalized] : kSettings)
  {
    instance.Params().UpdateParameterNormalizedValue(std::to_string(paramIdx + 1).c_str(), normalized);
    reference.SetParamNormalized(paramIdx, normalized);
  }
}

TEST(AaxRenderTest, OutputEqualsTheCoreProcessingBitForBit)
{
  const struct
  {
    const char* Name;
    int Component;
    bool Stereo;
    std::vector<int> Blocks;
  } cases[] = {{"stereo, odd blocks", 1, true, {64, 1, 333, 2048, 17}},
               {"stereo, growing blocks", 1, true, {16, 4096}},
               {"mono", 0, false, {128, 7}}};
  for (const auto& c : cases)
  {
    auto instance = NewInstance(c.Component);
    pelmor_test::PelmorTestHost reference(kSampleRate, 4096);
    if (!c.Stereo)
      reference.SetChannelLayout(1, 1);
    Apply(*instance, reference);
    const FloatSignal input = MakeFloatSignal(12000, 3);
    const FloatSignal aax = RenderAax(*instance, input, c.Blocks, c.Stereo);
    const FloatSignal expected = RenderReference(reference, input, c.Stereo);
    ExpectBitEqual(aax.Left, expected.Left, c.Name);
    ExpectBitEqual(aax.Right, expected.Right, c.Name);
  }
}

TEST(AaxRenderTest, MasterBypassPassesBlocksThroughAndKeepsTheFilters)
{
  auto instance = NewInstance();
  pelmor_test::PelmorTestHost reference(kSampleRate, 4096);
  Apply(*instance, reference);
  const FloatSignal first = MakeFloatSignal(2000, 5);
  const FloatSignal bypassed = MakeFloatSignal(1500, 6);
  const FloatSignal last = MakeFloatSignal(2500, 7);

  ExpectBitEqual(RenderAax(*instance, first, {256}, true).Left, RenderReference(reference, first, true).Left, "before");
  ASSERT_EQ(instance->Params().UpdateParameterNormalizedValue("", 0.3), AAX_SUCCESS);
  const FloatSignal through = RenderAax(*instance, bypassed, {256}, true);
  ExpectBitEqual(through.Left, bypassed.Left, "bypassed left");
  ExpectBitEqual(through.Right, bypassed.Right, "bypassed right");
  ASSERT_EQ(instance->Params().UpdateParameterNormalizedValue("", 0.0), AAX_SUCCESS);
  // A value that is not a number is not above 0 either: the bypass switches off.
  ASSERT_EQ(instance->Params().UpdateParameterNormalizedValue("", 0.3), AAX_SUCCESS);
  ASSERT_EQ(instance->Params().UpdateParameterNormalizedValue("", std::nan("")), AAX_SUCCESS);
  const FloatSignal after = RenderAax(*instance, last, {256}, true);
  const FloatSignal expected = RenderReference(reference, last, true);
  ExpectBitEqual(after.Left, expected.Left, "after left");
  ExpectBitEqual(after.Right, expected.Right, "after right");
}

TEST(AaxRenderTest, ContextsWithoutAParameterObjectAreSkipped)
{
  auto skipped = NewInstance();
  auto rendered = NewInstance();
  auto alone = NewInstance();
  std::memset(skipped->PrivateBlock(iplug::kAaxFieldPrivateData).data(), 0, 8);

  const FloatSignal input = MakeFloatSignal(512, 9);
  std::vector<float> skippedOut(512, -9.0f);
  std::vector<float> renderedLeft(512), renderedRight(512);
  float* in[] = {const_cast<float*>(input.Left.data()), const_cast<float*>(input.Right.data())};
  float* skippedOutputs[] = {skippedOut.data(), skippedOut.data()};
  float* renderedOutputs[] = {renderedLeft.data(), renderedRight.data()};
  skipped->Context().mAudioInputs = in;
  skipped->Context().mAudioOutputs = skippedOutputs;
  rendered->Context().mAudioInputs = in;
  rendered->Context().mAudioOutputs = renderedOutputs;
  AaxInstance::RenderTogether({skipped.get(), rendered.get()}, 512);
  EXPECT_EQ(skippedOut, std::vector<float>(512, -9.0f));

  const FloatSignal expected = RenderAax(*alone, input, {512}, true);
  ExpectBitEqual(renderedLeft, expected.Left, "rendered beside a skipped context");

  skipped->Context().mPrivateData = nullptr;
  AaxInstance::RenderTogether({skipped.get()}, 512);
  EXPECT_EQ(skippedOut, std::vector<float>(512, -9.0f));
}

TEST(AaxRenderTest, OddBlocksAreHarmless)
{
  auto instance = NewInstance();
  std::vector<float> left(64, 0.25f), right(64, -0.25f);
  float* buffers[] = {left.data(), right.data()};
  instance->Render(buffers, buffers, 0);
  instance->Render(nullptr, nullptr, 64);
  instance->Render(buffers, buffers, -5);
  instance->Context().mNumSamples = nullptr;
  instance->Render(buffers, buffers, 64);
  SUCCEED();
}

} // namespace
} // namespace aaxhost
