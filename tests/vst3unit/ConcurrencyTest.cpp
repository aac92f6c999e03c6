// The audio thread and the host's main thread on one instance at once: automation and bypass
// arrive with the blocks while the main thread saves state and edits parameters.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "InProcessHost.h"

namespace vst3unit
{
namespace
{
using namespace Steinberg;
using namespace Steinberg::Vst;

TEST(Concurrency, ProcessingWhileTheMainThreadSavesAndEdits)
{
  constexpr int kFrames = 64;
  Instance instance;
  ASSERT_EQ(instance.Setup(kFrames), kResultOk);
  constexpr int kSaves = 500;
  std::atomic<bool> stop{false};
  std::atomic<int> blocks{0};

  // Blocks run until the main thread has done all its saves and edits, so the two overlap
  // whichever thread starts first.
  std::thread audio([&] {
    std::vector<double> left(kFrames, 0.25), right(kFrames, -0.25);
    double* channels[2] = {left.data(), right.data()};
    AudioBusBuffers in{};
    in.numChannels = 2;
    in.channelBuffers64 = channels;
    AudioBusBuffers out = in;
    for (int block = 0; !stop || block == 0; ++block)
    {
      ParameterChanges changes;
      changes.Add(kMidGainLeft, {{0, (block % 21) / 20.0}});
      changes.Add(iplug::kVst3BypassParamId, {{0, (block % 3) == 0 ? 1.0 : 0.0}});
      ProcessData data{kRealtime, kSample64, kFrames, 1, 1, &in, &out, &changes, nullptr, nullptr, nullptr, nullptr};
      instance.Processor->process(data);
      ++blocks;
    }
  });

  for (int saves = 0; saves < kSaves; ++saves)
  {
    MemoryStream stream;
    EXPECT_EQ(instance.Component->getState(&stream), kResultOk);
    instance.Controller->setParamNormalized(kOutputRight, (saves % 21) / 20.0);
  }
  stop = true;
  audio.join();
  EXPECT_GT(blocks.load(), 0);
}
} // namespace
} // namespace vst3unit
