// The AAX parameter object with the plug-in in the same process: which announcements reach the
// plug-in and with which source, editor edits and the value the host sends back, values queued
// for the editor, and the editor object.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <dlfcn.h>
#endif

#include <utility>
#include <vector>

#include "AaxDescription.h"
#include "AaxInstance.h"
#include "IPlugPlatform.h"
#include "Pelmor.h"

namespace aaxhost
{
namespace
{

using Announcement = std::pair<int, iplug::ParameterChangeSource>;

// Pelmor that records the announcements and stands in for an open editor.
class RecordingPelmor final : public Pelmor
{
public:
  RecordingPelmor()
    : Pelmor(iplug::InstanceInfo{})
  {
  }

  void OnParamChange(int paramIdx, iplug::ParameterChangeSource source, int sampleOffset) override
  {
    Announcements.emplace_back(paramIdx, source);
    Pelmor::OnParamChange(paramIdx, source, sampleOffset);
  }
  void* OpenWindow(void* parent) override
  {
    Editor.push_back("open");
    EditorOpen = parent != nullptr;
    return parent;
  }
  void CloseWindow() override
  {
    Editor.push_back("close");
    EditorOpen = false;
  }
  bool IsEditorOpen() const override { return EditorOpen; }
  void GetOpenEditorSize(int& width, int& height, float& scale) const override
  {
    width = 1258;
    height = 359;
    scale = 1.5f;
  }
  void SendParamValueToEditor(int paramIdx, double value, bool normalized) override
  {
    EditorValues.push_back(std::to_string(paramIdx) + " " + std::to_string(value) + (normalized ? " n" : ""));
  }

  std::vector<Announcement> Announcements;
  std::vector<std::string> Editor;
  std::vector<std::string> EditorValues;
  bool EditorOpen = false;
};

class EditorEditTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    plugin = new RecordingPelmor();
    ASSERT_EQ(Params().Initialize(&host), AAX_SUCCESS);
    automation.Log.clear();
  }
  void TearDown() override { Params().Release(); }

  AAX_IEffectParameters& Params() { return *static_cast<iplug::AAX_CIPlugParameters*>(plugin); }

  RecordingPelmor* plugin = nullptr;
  HostController controller;
  HostAutomation automation;
  HostContext host{&controller, &automation};
};

TEST_F(EditorEditTest, InitialisationAnnouncesNothing)
{
  EXPECT_TRUE(plugin->Announcements.empty());
  EXPECT_EQ(plugin->GetHost(), 2) << "identified as Pro Tools";
  EXPECT_EQ(plugin->GetSampleRate(), 48000.0);
  const std::vector<std::string> ids = {"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                        "10", "11", "12", "13", "14", "15", "16", "17", "18"};
  EXPECT_EQ(plugin->AaxParamIdTexts(), ids);
}

TEST_F(EditorEditTest, HostUpdatesAnnounceWithSourceHost)
{
  const struct
  {
    const char* Id;
    double Value;
    std::vector<Announcement> Announced;
  } cases[] = {{"5", 0.52, {{4, iplug::kHost}}},
               {"18", 0.0, {{17, iplug::kHost}}},
               {"", 0.3, {}},
               {"19", 0.5, {}}};
  for (const auto& c : cases)
  {
    plugin->Announcements.clear();
    Params().UpdateParameterNormalizedValue(c.Id, c.Value);
    EXPECT_EQ(plugin->Announcements, c.Announced) << c.Id;
  }
  EXPECT_EQ(plugin->GetParam(kMidGainLeft)->Value(), 10.0);
  EXPECT_EQ(plugin->GetParam(kLink)->Value(), 0.0);
}

TEST_F(EditorEditTest, EditorEditInformsTheHostAndTheValueComesBack)
{
  plugin->BeginInformHostOfParamChangeFromUI(kLink);
  plugin->SendParameterValueFromUI(kLink, 0.0);
  plugin->EndInformHostOfParamChangeFromUI(kLink);
  EXPECT_EQ(plugin->Announcements, (std::vector<Announcement>{{kLink, iplug::kUI}}));
  EXPECT_EQ(plugin->GetParam(kLink)->Value(), 0.0) << "the framework parameter changes at once";
  EXPECT_EQ(automation.Log, (std::vector<std::string>{"Touch 18", "SetValueRequest 18 0", "Release 18"}));
  double aaxValue = -1.0;
  Params().GetParameterNormalizedValue("18", &aaxValue);
  EXPECT_EQ(aaxValue, 1.0) << "the AAX parameter waits for the host";

  // The host accepts the request and sends the value back.
  for (const auto& [id, value] : automation.SetRequests)
    Params().UpdateParameterNormalizedValue(id.c_str(), value);
  EXPECT_EQ(plugin->Announcements, (std::vector<Announcement>{{kLink, iplug::kUI}, {kLink, iplug::kHost}}));
  Params().GetParameterNormalizedValue("18", &aaxValue);
  EXPECT_EQ(aaxValue, 0.0);
}

TEST_F(EditorEditTest, EveryEditorValueGoesToTheHostWithItsOwnTouch)
{
  for (const double value : {0.55, 0.6, 0.65})
    plugin->SendParameterValueFromUI(kMidGainLeft, value);
  EXPECT_EQ(automation.Log, (std::vector<std::string>{"Touch 5", "SetValueRequest 5 0.55", "Release 5", "Touch 5",
                                                      "SetValueRequest 5 0.6", "Release 5", "Touch 5",
                                                      "SetValueRequest 5 0.65", "Release 5"}));
  EXPECT_EQ(plugin->GetParam(kMidGainLeft)->Value(), 13.0);
}

TEST_F(EditorEditTest, SetChunkAnnouncesEveryParameterAsPreset)
{
  std::vector<uint8_t> record(kAaxChunkHeaderBytes + 156, 0);
  auto* header = reinterpret_cast<AaxChunkRecord*>(record.data());
  ASSERT_EQ(Params().GetChunk(FourCC("Pmr1"), header), AAX_SUCCESS);
  plugin->EditorOpen = true;
  ASSERT_EQ(Params().SetChunk(FourCC("Pmr1"), header), AAX_SUCCESS);
  std::vector<Announcement> expected;
  for (int i = 0; i < kNumParams; ++i)
    expected.emplace_back(i, iplug::kPresetRecall);
  EXPECT_EQ(plugin->Announcements, expected);
  EXPECT_EQ(plugin->EditorValues.size(), static_cast<size_t>(kNumParams)) << "the editor shows the restored values";
}

TEST_F(EditorEditTest, HostUpdatesReachTheEditorThroughTheQueue)
{
  Params().UpdateParameterNormalizedValue("5", 0.55);
  EXPECT_TRUE(plugin->EditorValues.empty()) << "queued, not sent from the host's thread";
  plugin->GetIdleTimer().Fire();
  EXPECT_EQ(plugin->EditorValues, std::vector<std::string>{"4 " + std::to_string(0.55) + " n"});
}

TEST_F(EditorEditTest, EditorObjectOpensThePluginEditor)
{
  AAX_IEffectGUI* editor = CreateAaxEditor();
  ASSERT_NE(editor, nullptr);
  float width = 0.0f, height = 0.0f;
  EXPECT_EQ(editor->Initialize(&Params()), AAX_SUCCESS);
  EXPECT_EQ(editor->GetViewSize(&width, &height), AAX_SUCCESS);
  EXPECT_EQ(width, 1258.0f);
  EXPECT_EQ(height, 359.0f);

  int window = 0;
  editor->SetViewContainer(&window);
  EXPECT_EQ(editor->GetViewSize(&width, &height), AAX_SUCCESS);
  EXPECT_EQ(width, 1258.0f * 1.5f);
  editor->SetViewContainer(nullptr);
  editor->SetViewContainer(&window);
  editor->Release();
  EXPECT_EQ(plugin->Editor, (std::vector<std::string>{"open", "close", "open", "close"}));
}

TEST(CreateAaxParametersTest, MakesIndependentInstances)
{
  AAX_IEffectParameters* first = CreateAaxParameters();
  AAX_IEffectParameters* second = CreateAaxParameters();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  HostController controller;
  HostAutomation automation;
  HostContext host{&controller, &automation};
  first->Initialize(&host);
  second->Initialize(&host);
  EXPECT_EQ(host.References, 4) << "each instance holds the controller and the automation delegate";
  first->UpdateParameterNormalizedValue("1", 0.0);
  double value = -1.0;
  second->GetParameterNormalizedValue("1", &value);
  EXPECT_EQ(value, 0.5);
  first->Release();
  second->Release();
  EXPECT_EQ(host.References, 0) << "released instances hold nothing of the host";
}

#ifdef _WIN32
TEST(ModuleInstanceTest, DllEntryStoresTheHandleForEveryReason)
{
  // The DLL entry's body, as the runtime calls it: process attach 1, thread attach 2, thread
  // detach 3, process detach 0. This test program stands in for the module.
  const HINSTANCE module = GetModuleHandleA(nullptr);
  for (const DWORD reason : {DWORD{1}, DWORD{2}, DWORD{3}, DWORD{0}})
  {
    gModuleInstance = nullptr;
    EXPECT_EQ(DllEntry(module, reason, nullptr), TRUE) << reason;
    EXPECT_EQ(gModuleInstance, module) << reason;
  }
}
#else
TEST(ModuleInstanceTest, IsTheHandleOfTheModuleTheCodeLivesIn)
{
  Dl_info info{};
  ASSERT_NE(dladdr(reinterpret_cast<const void*>(&CreateAaxParameters), &info), 0);
  EXPECT_EQ(gModuleInstance, info.dli_fbase);
  EXPECT_NE(gModuleInstance, nullptr);
}
#endif

} // namespace
} // namespace aaxhost
