// The AAX module as a host sees it: its exports, its registration with the recording host, and
// the registration's failures (result codes, assertion reports, traces).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "AaxInstance.h"
#include "AaxModule.h"
#include "ExpectedDescription.h"
#include "RecordingHost.h"

namespace aaxhost
{
namespace
{

// A function-local static, so one AaxModule is constructed on first use and shared by every test
// in the binary; its state carries from test to test, which is why SetUp and TearDown bracket each
// test with Startup and Shutdown.
AaxModule& Module()
{
  static AaxModule module(PELMOR_AAX_MODULE);
  return module;
}

class ModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Stops the test before Startup runs if the module did not load, and prints the module's own
    // error text.
    ASSERT_TRUE(Module().Loaded()) << Module().Error();
    // Hands the module this test's host; RegistrationFailureTest calls Startup again after
    // configuring the host, so services follow the case's settings.
    Module().Startup(&host);
  }
  void TearDown() override { Module().Shutdown(&host); }

  AAX_Result Register()
  {
    // The out-pointer is seeded with a non-null value (the host itself) so a test can tell whether
    // RegisterPlugin overwrote it: success expects it unchanged, and every failure case expects
    // nullptr.
    AAX_IACFCollection* definition = reinterpret_cast<AAX_IACFCollection*>(&host);
    const AAX_Result result = Module().RegisterPlugin(&host, &definition);
    handedBack = definition;
    return result;
  }

  // Matches whole lines exactly, unlike RecordingHost::Lines, which matches prefixes.
  bool Logged(const std::string& line) const
  {
    return std::find(host.Log.begin(), host.Log.end(), line) != host.Log.end();
  }

  // A new fixture object is built per test, so each test starts with an empty log and no
  // configured failures.
  RecordingHost host;
  AAX_IACFCollection* handedBack = nullptr;
};

TEST_F(ModuleTest, ExportsAnswerAsTheirHostExpects)
{
  uint64_t version = 0;
  EXPECT_EQ(Module().GetSDKVersion(&version), AAX_SUCCESS);
  EXPECT_EQ(version, AAX_kStandInSDKVersion);
  // A null out-pointer must be answered with AAX_ERROR_NULL_OBJECT rather than a crash.
  EXPECT_EQ(Module().GetSDKVersion(nullptr), AAX_ERROR_NULL_OBJECT);

  // Presetting out to a non-null value makes the following check prove that the export cleared it
  // on failure.
  void* out = &host;
  EXPECT_EQ(Module().RegisterComponent(&host, 0, &out), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(out, nullptr);
  out = &host;
  EXPECT_EQ(Module().GetClassFactory(&host, 0, &out), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(out, nullptr);

  // Expected to be 0 with no instance, 1 while the scoped AaxInstance lives, and 0 again once the
  // block ends and destroys it.
  EXPECT_EQ(Module().CanUnloadNow(&host), 0);
  ASSERT_EQ(Register(), AAX_SUCCESS);
  {
    // Needs a successful registration, hence the ASSERT above; at() throws if the proc with ID 0
    // or the second component was never recorded.
    AaxInstance instance(host.Procs.at(0), host.Components.at(1));
    EXPECT_EQ(Module().CanUnloadNow(&host), 1) << "an instance is alive";
  }
  EXPECT_EQ(Module().CanUnloadNow(&host), 0);
}

TEST_F(ModuleTest, RegistrationDescribesOneEffectWithMonoAndStereoComponents)
{
  EXPECT_EQ(Register(), AAX_SUCCESS);
  EXPECT_EQ(host.Log, PelmorRegistrationLines());
  EXPECT_EQ(handedBack, static_cast<AAX_IACFCollection*>(&host));

  // Stops the test before the indexing below can run past the end.
  ASSERT_EQ(host.Components.size(), 2u);
  // Each recorded component is paired with the stem format expected for both its input and its
  // output; RecordingHost derives both from the component's property map.
  for (const auto& [component, stemFormat] :
       {std::pair{host.Components[0], 0x1u}, std::pair{host.Components[1], 0x10002u}})
  {
    EXPECT_EQ(component.InputStemFormat, stemFormat);
    EXPECT_EQ(component.OutputStemFormat, stemFormat);
    EXPECT_NE(component.Proc, nullptr);
  }
  EXPECT_NE(host.Procs.at(0), nullptr);
  EXPECT_NE(host.Procs.at(1), nullptr);
}

TEST_F(ModuleTest, RegistrationsAreIndependent)
{
  ASSERT_EQ(Register(), AAX_SUCCESS);
  // A second host with its own log; its registration is expected to produce the same lines as the
  // first one.
  RecordingHost second;
  Module().Startup(&second);
  AAX_IACFCollection* definition = nullptr;
  EXPECT_EQ(Module().RegisterPlugin(&second, &definition), AAX_SUCCESS);
  EXPECT_EQ(second.Log, PelmorRegistrationLines());
}

// A registration that fails: what the host configures, what the module answers, which reports
// and traces reach the host, and how far the description got.
struct FailureCase
{
  // Also used as the test's parameter name, so it must be unique and made only of letters, digits
  // and underscores.
  const char* Name;
  // Runs on the fixture's host before Startup is repeated.
  std::function<void(RecordingHost&)> Configure;
  AAX_Result Result;
  std::vector<std::string> Asserts;
  std::vector<std::string> Traces;
  // The log line is written before the host decides the result, so these flags mean "called", not
  // "succeeded"; AddEffectFails therefore expects EffectOffered true.
  bool ComponentsDeclared; // both components reached the host
  bool ProcsDeclared;
  bool EffectOffered;      // AddEffect was called
  bool MakerDeclared;      // maker name and package version were set
};

// A result the host returns from an injected failure; kHostErrorText is how the traces render it.
constexpr AAX_Result kHostError = -20050;
const std::string kHostErrorText = "AAX_RESULT_UNKNOWN (-20050)";

// Formats the line exactly as RecordingHost::HandleAssertFailure does, for the condition err ==
// AAX_SUCCESS and kind 1.
std::string DescribeAssert(int line)
{
  return std::string("assert ") + kDescribePath + ":" + std::to_string(line) + " err == AAX_SUCCESS kind 1";
}

const std::vector<FailureCase>& FailureCases()
{
  // Built once. Cases whose trace includes "AAX_CheckedResult - throwing" end at the failing call
  // with nothing declared. ThrowOn(..., false) throws an int, reported as "unknown". ThrowOn(...,
  // true) throws std::runtime_error, whose text appears in the trace.
  static const std::vector<FailureCase> cases = {
    {"NoEffectDescriptor", [](RecordingHost& h) { h.OfferEffectDescriptor = false; }, AAX_ERROR_NULL_OBJECT, {},
     {"trace AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"}, false, false, false, false},
    {"NoCollection", [](RecordingHost& h) { h.OfferCollection = false; }, AAX_ERROR_NULL_OBJECT, {},
     {"trace AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"}, false, false, false, false},
    {"AddNameFails", [](RecordingHost& h) { h.FailOn("AddName", kHostError); }, kHostError,
     {DescribeAssert(236), DescribeAssert(236), DescribeAssert(251)},
     {"trace AAXRegisterPlugin exception caught: " + kHostErrorText}, true, true, false, true},
    {"AddCategoryFails", [](RecordingHost& h) { h.FailOn("AddCategory", kHostError); }, kHostError,
     {DescribeAssert(236), DescribeAssert(236), DescribeAssert(251)},
     {"trace AAXRegisterPlugin exception caught: " + kHostErrorText}, true, true, false, true},
    {"AddProcPointerFails", [](RecordingHost& h) { h.FailOn("AddProcPointer", kHostError); }, kHostError,
     {DescribeAssert(251)}, {"trace AAXRegisterPlugin exception caught: " + kHostErrorText}, true, true, false, true},
    {"AddEffectFails", [](RecordingHost& h) { h.FailOn("AddEffect", kHostError); }, kHostError,
     {DescribeAssert(251)}, {"trace AAXRegisterPlugin exception caught: " + kHostErrorText}, true, true, true, true},
    {"AddPropertyFails", [](RecordingHost& h) { h.FailOn("AddProperty", kHostError); }, kHostError, {},
     {"trace AAX_CheckedResult - throwing " + kHostErrorText,
      "trace AAXRegisterPlugin exception caught: " + kHostErrorText},
     false, false, false, false},
    {"AddComponentFails", [](RecordingHost& h) { h.FailOn("AddComponent", AAX_ERROR_INVALID_PARAMETER_ID); },
     AAX_ERROR_INVALID_PARAMETER_ID, {},
     {"trace AAX_CheckedResult - throwing AAX_ERROR_INVALID_PARAMETER_ID (-20001)",
      "trace AAXRegisterPlugin exception caught: AAX_ERROR_INVALID_PARAMETER_ID (-20001)"},
     false, false, false, false},
    {"NoComponentDescriptor", [](RecordingHost& h) { h.FailOn("NewComponentDescriptor", kHostError); },
     AAX_ERROR_NULL_OBJECT, {},
     {"trace AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)",
      "trace AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
     false, false, false, false},
    {"NoPropertyMap", [](RecordingHost& h) { h.FailOn("NewPropertyMap", kHostError); }, AAX_ERROR_NULL_OBJECT, {},
     {"trace AAX_CheckedResult - throwing AAX_ERROR_NULL_OBJECT (-20004)",
      "trace AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"},
     false, false, false, false},
    {"UnknownException", [](RecordingHost& h) { h.ThrowOn("AddCategory", false); }, AAX_ERROR_UNKNOWN_EXCEPTION, {},
     {"trace AAXRegisterPlugin exception caught: unknown"}, false, false, false, false},
    {"StandardException", [](RecordingHost& h) { h.ThrowOn("AddClock", true); }, AAX_ERROR_UNKNOWN_EXCEPTION, {},
     {"trace AAXRegisterPlugin exception caught: host refused AddClock"}, false, false, false, false},
    {"NoServicesDropsReports",
     [](RecordingHost& h) {
       // With no services the assert and trace reports have nowhere to go, so both lists are empty
       // while the result and all four flags match AddEffectFails.
       h.OfferServices = false;
       h.FailOn("AddEffect", kHostError);
     },
     kHostError, {}, {}, true, true, true, true},
  };
  return cases;
}

// Combines ModuleTest's setup and teardown with one FailureCase per instantiation.
class RegistrationFailureTest : public ModuleTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(RegistrationFailureTest, FailsWithTheCodeReportsAndTraces)
{
  const FailureCase& c = GetParam();
  c.Configure(host);
  Module().Startup(&host); // services as configured
  EXPECT_EQ(Register(), c.Result);
  EXPECT_EQ(handedBack, nullptr);
  EXPECT_EQ(host.Lines("assert"), c.Asserts);
  EXPECT_EQ(host.Lines("trace"), c.Traces);
  // The component2 and proc 1 lines appear only once the first component's declarations are done.
  EXPECT_EQ(Logged("effect1.AddComponent component2"), c.ComponentsDeclared);
  EXPECT_EQ(Logged("effect1.AddProcPointer 1"), c.ProcsDeclared);
  // One flag covers both maker lines, so they must appear or be missing together.
  EXPECT_EQ(Logged("SetManufacturerName Tarnquill"), c.MakerDeclared);
  EXPECT_EQ(Logged("SetPackageVersion 0x20000"), c.MakerDeclared);
  EXPECT_EQ(Logged("AddEffect com.tarnquill.aax.pelmor effect1"), c.EffectOffered);
}

INSTANTIATE_TEST_SUITE_P(Injected, RegistrationFailureTest, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ModuleTest, NoEffectDescriptorDeclaresNothing)
{
  // The refusal is logged straight after NewCollection, then only the catch trace follows.
  host.OfferEffectDescriptor = false;
  EXPECT_EQ(Register(), AAX_ERROR_NULL_OBJECT);
  EXPECT_EQ(host.Log, (std::vector<std::string>{"NewCollection", "NewDescriptor -> none",
                                                "trace AAXRegisterPlugin exception caught: AAX_ERROR_NULL_OBJECT (-20004)"}));
}

TEST_F(ModuleTest, FailingPropertyEndsTheDescriptionAtOnce)
{
  host.FailOn("AddProperty", kHostError);
  EXPECT_EQ(Register(), kHostError);
  const std::vector<std::string> firstComponent = PelmorComponentLines(1, 0x1, FourCC("IEF1"), FourCC("IEA1"));
  // Everything up to the first property of the first component, then nothing but the traces.
  const auto firstProperty = std::find(firstComponent.begin(), firstComponent.end(), "map1.AddProperty 56 0x0");
  std::vector<std::string> expected = {"NewCollection", "NewDescriptor -> effect1", "effect1.AddName Pelmor",
                                       "AddPackageName Pelmor", "effect1.AddCategory 1"};
  expected.insert(expected.end(), firstComponent.begin(), firstProperty + 1);
  // A failed property is first thrown as a checked result and then caught; no further line
  // follows.
  expected.push_back("trace AAX_CheckedResult - throwing " + kHostErrorText);
  expected.push_back("trace AAXRegisterPlugin exception caught: " + kHostErrorText);
  EXPECT_EQ(host.Log, expected);
}

} // namespace
} // namespace aaxhost
