// Hosts call a module from several threads: first factory calls racing each other, instances
// made at the same time, and the audio thread processing while the main thread edits, saves
// and restores. Run under ThreadSanitizer as well.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <thread>
#include <vector>

#include "Blocks.h"
#include "ModuleFixture.h"
#include "StateBytes.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;

// The number of threads started together in each race, and so the number of equal factory pointers
// and completed instances expected.
constexpr int kThreads = 8;

// The module loaded and entered, with no factory made yet.
class FreshModuleTest : public ::testing::Test
{
protected:
  // Calls Entry but not Factory, so the first Factory call of the module happens inside the racing
  // threads.
  void SetUp() override
  {
    mModule = std::make_unique<Vst3Module>(PELMOR_VST3_MODULE);
    ASSERT_TRUE(mModule->Loaded()) << mModule->Error();
    ASSERT_TRUE(mModule->Entry());
  }
  void TearDown() override
  {
    // Exit balances the one Entry made in SetUp.
    if (mModule->Loaded())
      mModule->Exit();
  }

  std::unique_ptr<Vst3Module> mModule;
};

TEST_F(FreshModuleTest, ConcurrentFirstFactoryCallsShareOneFactoryWithOneClass)
{
  std::vector<IPluginFactory*> factories(kThreads, nullptr);
  std::barrier start(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      // The barrier lets all threads go at once, so that the Factory calls overlap.
      start.arrive_and_wait();
      factories[static_cast<size_t>(t)] = mModule->Factory();
    });
  for (std::thread& thread : threads)
    thread.join();
  for (IPluginFactory* factory : factories)
    EXPECT_EQ(factory, factories[0]);
  // Checked after the equality loop because equality alone would also pass if every pointer were
  // null.
  ASSERT_NE(factories[0], nullptr);
  EXPECT_EQ(factories[0]->countClasses(), 1);
  // Every caller holds a reference of its own.
  uint32 count = 0;
  // Each Factory call added one reference. Releasing all 8 must end at 0, and only the last return
  // value is kept.
  for (IPluginFactory* factory : factories)
    count = factory->release();
  EXPECT_EQ(count, 0u);
}

TEST_F(FreshModuleTest, InstancesMadeAtTheSameTimeAreComplete)
{
  IPluginFactory* factory = mModule->Factory();
  ASSERT_NE(factory, nullptr);
  std::barrier start(kThreads);
  std::atomic<int> complete{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&] {
      HostApplication host(u"Pelmor test host");
      start.arrive_and_wait();
      PluginInstance instance(factory, kPelmorClassId);
      // Nothing is asserted inside the threads: any failing step just returns, which leaves
      // complete short of kThreads.
      if (!instance.Valid() || instance.Initialize(&host) != kResultOk ||
          instance.Start(Vst::kSample64, kSampleRate, kMaxBlockFrames) != kResultOk)
        return;
      std::vector<double> buffers[2] = {std::vector<double>(256, 0.5), std::vector<double>(256, -0.5)};
      double* io[] = {buffers[0].data(), buffers[1].data()};
      // An instance counts only if it processes a block, lists 19 parameters and saves the default
      // state stream.
      if (ProcessBlock<double>(instance.Processor(), io, io, 2, 256) == kResultOk &&
          instance.Controller()->getParameterCount() == 19 &&
          SaveState(instance.Component()) == StateBytes::Stream(StateBytes::Defaults(), 0))
        ++complete;
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(complete.load(), kThreads);
  factory->release();
}

class AudioAndMainThreadTest : public InstanceTest
{
};

TEST_F(AudioAndMainThreadTest, ProcessingWhileTheHostEditsSavesAndRestores)
{
  // The audio thread below processes 32-bit samples in blocks of 256 frames, matching this setup.
  ASSERT_EQ(mInstance->Start(Vst::kSample32, kSampleRate, 256), kResultOk);
  std::atomic<bool> stop{false};
  std::thread audio([&] {
    std::vector<float> buffers[2] = {std::vector<float>(256, 0.25f), std::vector<float>(256, -0.25f)};
    float* io[] = {buffers[0].data(), buffers[1].data()};
    for (int block = 0; !stop.load(); ++block)
    {
      ParameterChanges changes;
      // Each block changes one plug-in parameter, cycling through the ids, to one of seven
      // normalised values 0, 1/6, ..., 1. Every third block also turns the bypass on.
      changes.Add(static_cast<Vst::ParamID>(block % kNumPluginParams), {{0, (block % 7) / 6.0}});
      changes.Add(kBypassParamId, {{0, block % 3 == 0 ? 1.0 : 0.0}});
      ProcessBlock<float>(Processor(), io, io, 2, 256, &changes);
    }
  });
  // Defaults with parameter 4 at 20.0, restored on the main thread every round while the audio
  // thread keeps processing.
  const std::vector<char> saved = StateBytes::Stream(StateBytes::WithParam(StateBytes::Defaults(), 4, 20.0), 1);
  for (int round = 0; round < 300; ++round)
  {
    Controller()->setParamNormalized(static_cast<Vst::ParamID>(round % kNumPluginParams), (round % 5) / 4.0);
    // The saved size must stay kStreamSize whatever the audio thread changes at the same moment.
    EXPECT_EQ(SaveState(Component()).size(), StateBytes::kStreamSize);
    MemoryStream stream(saved);
    EXPECT_EQ(Component()->setState(&stream), kResultOk);
    // The result is discarded; the call is there so that the read overlaps the audio thread's
    // writes under ThreadSanitizer.
    Controller()->getParamNormalized(static_cast<Vst::ParamID>(round % kNumPluginParams));
  }
  // The audio thread checks stop once per block, so join waits for at most one more block.
  stop = true;
  audio.join();
}

} // namespace
} // namespace vst3host
