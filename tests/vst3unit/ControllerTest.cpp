// The instance's life cycle and controller paths that no host-level test reaches: a repeated
// or renewed initialisation, editor edits reaching the host's component handler, and null
// arguments from faulty hosts.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <tuple>
#include <vector>

#include "InProcessHost.h"

namespace vst3unit
{
namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// Each editor call to the host is recorded as a tuple: a letter ('b' for begin, 'p' for perform,
// 'e' for end), the parameter id and the value. Begin and end store 0.0, so whole lists compare
// exactly. restartComponent answers OK and records nothing.
class RecordingHandler : public HostObject<IComponentHandler>
{
public:
  tresult PLUGIN_API beginEdit(ParamID id) override { return Record('b', id, 0.0); }
  tresult PLUGIN_API performEdit(ParamID id, ParamValue value) override { return Record('p', id, value); }
  tresult PLUGIN_API endEdit(ParamID id) override { return Record('e', id, 0.0); }
  tresult PLUGIN_API restartComponent(int32) override { return kResultOk; }

  // The edits in the order they were called, compared as a whole against an expected list.
  std::vector<std::tuple<char, ParamID, double>> Edits;

private:
  tresult Record(char what, ParamID id, double value)
  {
    Edits.emplace_back(what, id, value);
    return kResultOk;
  }
};

TEST(Controller, InitialiseOnceUntilTerminated)
{
  Instance instance;
  // The Instance constructor has already initialised, so a second initialize answers kResultFalse
  // and the 19 parameters stay.
  EXPECT_EQ(instance.Component->initialize(nullptr), kResultFalse);
  EXPECT_EQ(instance.Controller->getParameterCount(), 19);
  EXPECT_EQ(instance.Component->terminate(), kResultOk);
  // After terminate, the controller reports no parameters and the component reports no buses. A
  // new initialize brings both back, so the instance can be renewed.
  EXPECT_EQ(instance.Controller->getParameterCount(), 0);
  EXPECT_EQ(instance.Component->getBusCount(kAudio, kInput), 0);
  EXPECT_EQ(instance.Component->initialize(nullptr), kResultOk);
  EXPECT_EQ(instance.Controller->getParameterCount(), 19);
  EXPECT_EQ(instance.Component->getBusCount(kAudio, kOutput), 1);
}

TEST(Controller, EditorEditsReachTheComponentHandler)
{
  Instance instance;
  // The 0.75 sent here is overwritten by the later 0.25, so this call matters only for what it
  // adds to the record: nothing.
  instance.Plug->SendParameterValueFromUI(kMidGainLeft, 0.75); // no handler yet: nothing to tell
  RecordingHandler handler;
  ASSERT_EQ(instance.Controller->setComponentHandler(&handler), kResultOk);
  instance.Plug->BeginInformHostOfParamChangeFromUI(kMidGainLeft);
  instance.Plug->SendParameterValueFromUI(kMidGainLeft, 0.25);
  instance.Plug->EndInformHostOfParamChangeFromUI(kMidGainLeft);
  // An edit that is not a number changes nothing and tells the host nothing.
  instance.Plug->SendParameterValueFromUI(kMidGainLeft, std::numeric_limits<double>::quiet_NaN());
  const std::vector<std::tuple<char, ParamID, double>> expected = {
    {'b', kMidGainLeft, 0.0}, {'p', kMidGainLeft, 0.25}, {'e', kMidGainLeft, 0.0}};
  // Only the three calls between begin and end appear. The edit made before the handler was set
  // and the NaN edit add no entries.
  EXPECT_EQ(handler.Edits, expected);
  EXPECT_EQ(instance.Controller->getParamNormalized(kMidGainLeft), 0.25);
  // The normalized 0.25 becomes the plain 5.0, which is 0.25 × 20, just as 0.9 gives 18.0 in the
  // processing tests.
  EXPECT_EQ(instance.Plug->GetParam(kMidGainLeft)->Value(), 5.0);
  // The handler is declared after the instance and so is destroyed before it. terminate runs while
  // the handler still exists.
  instance.Component->terminate();
}

// What a host passing a null pointer where the interface takes a reference hands over.
template <typename T>
__attribute__((no_sanitize_undefined)) T& NullReference()
{
  // The volatile pointer is read at run time, so the reference is made from a null value that is
  // not a known constant.
  T* volatile pointer = nullptr;
  return *pointer;
}

TEST(Controller, NullArgumentsAreInvalid)
{
  Instance instance;
  // Each entry pairs a name, printed on failure, with a call. queryInterface gets a null
  // out-pointer, the two string calls get null strings, and the rest get null references.
  const std::vector<std::pair<const char*, std::function<tresult()>>> calls = {
    {"queryInterface", [&] { return instance.Processor->queryInterface(IComponent::iid.bytes, nullptr); }},
    {"getParamStringByValue", [&] { return instance.Controller->getParamStringByValue(0, 0.5, nullptr); }},
    {"getParamValueByString",
     [&] {
       ParamValue value = 0.0;
       return instance.Controller->getParamValueByString(0, nullptr, value);
     }},
    {"getParameterInfo", [&] { return instance.Controller->getParameterInfo(0, NullReference<ParameterInfo>()); }},
    {"getBusInfo",
     [&] { return instance.Component->getBusInfo(kAudio, kInput, 0, NullReference<BusInfo>()); }},
    {"setupProcessing", [&] { return instance.Processor->setupProcessing(NullReference<ProcessSetup>()); }},
    {"process", [&] { return instance.Processor->process(NullReference<ProcessData>()); }},
  };
  // Every call must answer kInvalidArgument. Each call runs on the same initialised instance, one
  // after another.
  for (const auto& [name, call] : calls)
    EXPECT_EQ(call(), kInvalidArgument) << name;
}
} // namespace
} // namespace vst3unit
