// The 18 parameters as the framework holds them, the configuration record,
// and OnParamChange turning steps into the member copies' table values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "PelmorTestHost.h"
#include "ReferenceEqualiser.h"

namespace
{

using pelmor_test::PelmorTestAccess;
using pelmor_test::PelmorTestHost;

struct ExpectedParam
{
  const char* Name;
  int Max;
  int Default;
  double DefaultCopy; // table value of the default
};

// Rows follow the parameter indices. Each 21-step parameter defaults to step 10, whose table value
// is 0.0. Each 6-step frequency defaults to step 0, the first value of its band's table.
const ExpectedParam kExpected[kNumParams] = {
  {"Low Gain Left", 20, 10, 0.0},   {"Low Gain Right", 20, 10, 0.0},   {"Low Freq Left", 5, 0, 20},
  {"Low Freq Right", 5, 0, 20},     {"Mid Gain Left", 20, 10, 0.0},    {"Mid Gain Right", 20, 10, 0.0},
  {"Mid Freq Left", 5, 0, 200},     {"Mid Freq Right", 5, 0, 200},     {"High Gain Left", 20, 10, 0.0},
  {"High Gain Right", 20, 10, 0.0}, {"High Freq Left", 5, 0, 4500},    {"High Freq Right", 5, 0, 4500},
  {"Output Left", 20, 10, 0.0},     {"Output Right", 20, 10, 0.0},     {"Bypass Left", 1, 1, 1},
  {"Bypass Right", 1, 1, 1},        {"Mid-Side", 1, 0, 0},             {"Link", 1, 1, 1},
};

TEST(PelmorParametersTest, NewInstanceHoldsTheDefaults)
{
  std::unique_ptr<Pelmor> plugin(CreatePlugin(iplug::InstanceInfo{}));
  ASSERT_NE(plugin, nullptr);
  ASSERT_EQ(plugin->NParams(), kNumParams);
  for (int i = 0; i < kNumParams; ++i)
  {
    const iplug::IParam* param = plugin->GetParam(i);
    SCOPED_TRACE(kExpected[i].Name);
    EXPECT_STREQ(param->GetName(), kExpected[i].Name);
    EXPECT_EQ(param->GetMin(), 0.0);
    EXPECT_EQ(param->GetMax(), kExpected[i].Max);
    EXPECT_EQ(param->GetDefault(), kExpected[i].Default);
    EXPECT_EQ(param->Value(), kExpected[i].Default);
    EXPECT_EQ(param->Type(), iplug::IParam::kTypeInt);
    EXPECT_EQ(param->GetFlags(), iplug::IParam::kFlagStepped);
    // Before any announcement the member copies hold the defaults' table values.
    EXPECT_EQ(PelmorTestAccess::MemberCopy(*plugin, i), kExpected[i].DefaultCopy);
  }
  // One past the last index gives null rather than a parameter.
  EXPECT_EQ(plugin->GetParam(kNumParams), nullptr);
}

TEST(PelmorParametersTest, ConfigurationRecord)
{
  std::unique_ptr<Pelmor> plugin(CreatePlugin(iplug::InstanceInfo{}));
  EXPECT_STREQ(plugin->GetPluginName(), "Pelmor");
  EXPECT_STREQ(plugin->GetProductName(), "Pelmor");
  EXPECT_STREQ(plugin->GetMfrName(), "Tarnquill");
  EXPECT_EQ(plugin->GetPluginVersion(), 0x20000);
  EXPECT_EQ(plugin->GetPluginVersionText(), "2.0.0");
  EXPECT_EQ(plugin->GetUniqueID(), 0x506D7231); // 'Pmr1'
  EXPECT_EQ(plugin->GetMfrID(), 0x54617271);    // 'Tarq'
  EXPECT_EQ(plugin->GetLatency(), 0);
  // The first configuration has one input channel and the second has two output channels; the most
  // inputs any configuration takes is 2.
  EXPECT_EQ(plugin->NIOConfigs(), 2);
  EXPECT_EQ(plugin->GetIOConfig(0)->TotalNChannels(iplug::kInput), 1);
  EXPECT_EQ(plugin->GetIOConfig(1)->TotalNChannels(iplug::kOutput), 2);
  EXPECT_EQ(plugin->MaxNChannels(iplug::kInput), 2);
  EXPECT_TRUE(plugin->DoesStateChunks());
  EXPECT_FALSE(plugin->IsInstrument());
  EXPECT_FALSE(plugin->DoesMIDIIn());
  EXPECT_TRUE(plugin->HasUI());
  EXPECT_FALSE(plugin->GetHostResize());
  EXPECT_EQ(plugin->GetDefaultEditorWidth(), 1258);
  EXPECT_EQ(plugin->GetDefaultEditorHeight(), 359);
  // Editor sizes clamp to between 629 and 2516 wide and between 179 and 718 high, the same limits
  // the editor delegate keeps.
  EXPECT_EQ(plugin->ClampEditorWidth(5000), 2516);
  EXPECT_EQ(plugin->ClampEditorWidth(100), 629);
  EXPECT_EQ(plugin->ClampEditorHeight(100), 179);
  EXPECT_EQ(plugin->ClampEditorHeight(1000), 718);
}

TEST(PelmorParametersTest, EveryStepMapsToItsTableValue)
{
  PelmorTestHost host;
  for (int i = 0; i < kNumParams; ++i)
  {
    for (int step = 0; step <= kExpected[i].Max; ++step)
    {
      host.SetParam(i, step);
      double expected = step;
      // Parameters with 21 steps use the gain table, and each frequency pair uses its band's
      // table. For every other parameter, the copy is the step itself.
      if (kExpected[i].Max == 20)
        expected = reference::kGainDb[static_cast<size_t>(step)];
      else if (i == kLowFreqLeft || i == kLowFreqRight)
        expected = reference::kLowHz[static_cast<size_t>(step)];
      else if (i == kMidFreqLeft || i == kMidFreqRight)
        expected = reference::kMidHz[static_cast<size_t>(step)];
      else if (i == kHighFreqLeft || i == kHighFreqRight)
        expected = reference::kHighHz[static_cast<size_t>(step)];
      EXPECT_EQ(PelmorTestAccess::MemberCopy(host.Plugin(), i), expected) << kExpected[i].Name << " step " << step;
    }
  }
}

TEST(PelmorParametersTest, NamedStepValues)
{
  PelmorTestHost host;
  const struct
  {
    int Param;
    int Step;
    double Value;
  } cases[] = {{kMidGainLeft, 0, -6.0},    {kMidGainLeft, 1, -5.0},   {kMidGainLeft, 3, -3.5},
               {kMidGainLeft, 10, 0.0},    {kMidGainLeft, 17, 3.5},   {kMidGainLeft, 19, 5.0},
               {kMidGainLeft, 20, 6.0},    {kLowFreqLeft, 4, 85},     {kMidFreqRight, 3, 2000},
               {kHighFreqLeft, 0, 4500},   {kHighFreqLeft, 5, 15000}, {kMidSide, 1, 1}};
  for (const auto& c : cases)
  {
    host.SetParam(c.Param, c.Step);
    EXPECT_EQ(PelmorTestAccess::MemberCopy(host.Plugin(), c.Param), c.Value);
  }
}

TEST(PelmorParametersTest, NormalisedHostValues)
{
  PelmorTestHost host;
  const struct
  {
    int Param;
    double Normalized;
    double Step;
    double Copy;
  } cases[] = {{kLowGainLeft, 0.525, 11, 0.5}, {kLowGainLeft, 0.475, 10, 0.0}, {kMidFreqLeft, 0.5, 3, 2000},
               {kMidSide, 0.5, 1, 1},          {kOutputRight, 0.0, 0, -6.0},  {kOutputRight, 1.0, 20, 6.0}};
  for (const auto& c : cases)
  {
    host.SetParamNormalized(c.Param, c.Normalized);
    EXPECT_EQ(host.ParamValue(c.Param), c.Step);
    EXPECT_EQ(PelmorTestAccess::MemberCopy(host.Plugin(), c.Param), c.Copy);
  }
}

TEST(PelmorParametersTest, IndicesOutsideTheListChangeNothing)
{
  PelmorTestHost host;
  host.SetParam(kMidGainLeft, 14);
  // Negative, one-past-the-end, large and INT_MIN indices, sent through both overloads, must leave
  // every copy as it was: mid gain left stays at step 14 (2.0) and every other parameter at its
  // default.
  for (int idx : {-1, static_cast<int>(kNumParams), 1000, std::numeric_limits<int>::min()})
  {
    host.Plugin().OnParamChange(idx);
    host.Plugin().OnParamChange(idx, iplug::kHost, 0);
  }
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(PelmorTestAccess::MemberCopy(host.Plugin(), i),
              i == kMidGainLeft ? 2.0 : kExpected[i].DefaultCopy);
}

TEST(PelmorParametersTest, ANotANumberValueKeepsThePreviousStep)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct
  {
    const char* Path;
    void (*Store)(PelmorTestHost& host, double value);
  } paths[] = {
    {"plain value", [](PelmorTestHost& host, double value) { host.SetParam(kLowFreqLeft, value); }},
    {"normalised value", [](PelmorTestHost& host, double value) { host.SetParamNormalized(kLowFreqLeft, value); }},
    {"editor edit",
     [](PelmorTestHost& host, double value) { host.Plugin().SendParameterValueFromUI(kLowFreqLeft, value); }},
  };
  for (const auto& path : paths)
  {
    SCOPED_TRACE(path.Path);
    PelmorTestHost host;
    host.SetParam(kLowFreqLeft, 4);
    // Each path gets a fresh host set to step 4, which is 85. A NaN arriving through the plain,
    // normalised or editor path must keep both that step and that copy.
    path.Store(host, nan);
    EXPECT_EQ(host.ParamValue(kLowFreqLeft), 4.0);
    EXPECT_EQ(PelmorTestAccess::MemberCopy(host.Plugin(), kLowFreqLeft), 85.0);
  }
}

TEST(PelmorParametersTest, EditorEditChangesTheCopyAtOnce)
{
  pelmor_test::ProbePelmor plugin;
  plugin.BeginInformHostOfParamChangeFromUI(kMidGainLeft);
  plugin.SendParameterValueFromUI(kMidGainLeft, 0.85);
  plugin.EndInformHostOfParamChangeFromUI(kMidGainLeft);
  // 0.85 times 20 is 17, whose table value is 3.5. The copy changes within the edit itself, and
  // exactly one change, for this parameter, is recorded.
  EXPECT_EQ(plugin.GetParam(kMidGainLeft)->Value(), 17.0);
  EXPECT_EQ(PelmorTestAccess::MemberCopy(plugin, kMidGainLeft), 3.5);
  EXPECT_EQ(plugin.ParamChanges, std::vector<int>{kMidGainLeft});
}

} // namespace
