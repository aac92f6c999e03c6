// Fixtures of the module tests: the built Pelmor module loaded and entered, its factory, and
// instances made, initialised and started as a host does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Vst3HostKit.h"

namespace vst3host
{

inline constexpr Steinberg::Vst::ParamID kBypassParamId = 65536;
inline constexpr int kNumPluginParams = 18;
inline constexpr double kSampleRate = 48000.0; // Hz
inline constexpr int kMaxBlockFrames = 1024;

// The module under test, entered, with one reference to its factory.
class ModuleTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    mModule = std::make_unique<Vst3Module>(PELMOR_VST3_MODULE);
    ASSERT_TRUE(mModule->Loaded()) << mModule->Error();
    ASSERT_TRUE(mModule->Entry());
    mFactory = mModule->Factory();
    ASSERT_NE(mFactory, nullptr);
  }

  void TearDown() override
  {
    if (mFactory != nullptr)
      mFactory->release();
    if (mModule != nullptr && mModule->Loaded())
      mModule->Exit();
  }

  std::unique_ptr<Vst3Module> mModule;
  Steinberg::IPluginFactory* mFactory = nullptr;
};

// One instance, initialised with a host of a given name and started for a sample size.
class InstanceTest : public ModuleTest
{
protected:
  void SetUp() override
  {
    ModuleTest::SetUp();
    ASSERT_FALSE(HasFatalFailure());
    mInstance = NewInstance(mHost);
    ASSERT_NE(mInstance, nullptr);
  }

  void TearDown() override
  {
    mInstance.reset();
    ModuleTest::TearDown();
  }

  // A new initialised instance; null (with a test failure) when the module refuses.
  std::unique_ptr<PluginInstance> NewInstance(HostApplication& host)
  {
    auto instance = std::make_unique<PluginInstance>(mFactory, kPelmorClassId);
    EXPECT_TRUE(instance->Valid());
    EXPECT_NE(instance->Controller(), nullptr);
    if (!instance->Valid() || instance->Controller() == nullptr)
      return nullptr;
    EXPECT_EQ(instance->Initialize(&host), Steinberg::kResultOk);
    return instance;
  }

  Steinberg::Vst::IComponent* Component() { return mInstance->Component(); }
  Steinberg::Vst::IAudioProcessor* Processor() { return mInstance->Processor(); }
  Steinberg::Vst::IEditController* Controller() { return mInstance->Controller(); }

  HostApplication mHost{u"Pelmor test host"};
  std::unique_ptr<PluginInstance> mInstance;
};

} // namespace vst3host
