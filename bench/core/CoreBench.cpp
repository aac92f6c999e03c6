// Cost of the audio path at 48 kHz with non-default settings: ProcessBlock per
// stereo frame at several block sizes, and the per-block design alone (a block
// of 0 frames runs the Link copy and the design only).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "Pelmor.h"

namespace
{

constexpr double kSampleRate = 48000.0;
constexpr int kMaxBlock = 4096;
// Steps in parameter order: every band boosted or cut, mid-side on, link off.
constexpr double kSettings[kNumParams] = {14, 6, 3, 2, 17, 4, 3, 1, 7, 18, 4, 5, 12, 9, 1, 1, 1, 0};

std::unique_ptr<Pelmor> MakeInstance()
{
  std::unique_ptr<Pelmor> plugin(CreatePlugin(iplug::InstanceInfo{}));
  plugin->SetupProcessing(kSampleRate, kMaxBlock);
  for (int i = 0; i < kNumParams; ++i)
  {
    plugin->GetParam(i)->Set(kSettings[i]);
    plugin->OnParamChange(i, iplug::kHost, -1);
  }
  return plugin;
}

void ProcessBlockPerFrame(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  std::unique_ptr<Pelmor> plugin = MakeInstance();
  std::vector<double> left(static_cast<size_t>(frames)), right(left.size()), outLeft(left.size()),
    outRight(left.size());
  for (int i = 0; i < frames; ++i)
  {
    left[static_cast<size_t>(i)] = 0.5 * std::sin(0.01 * i);
    right[static_cast<size_t>(i)] = 0.25 * std::cos(0.003 * i);
  }
  double* inputs[] = {left.data(), right.data()};
  double* outputs[] = {outLeft.data(), outRight.data()};
  for (auto _ : state)
  {
    plugin->ProcessBlock(inputs, outputs, frames);
    benchmark::DoNotOptimize(outLeft.data());
    benchmark::ClobberMemory();
  }
  state.counters["per_frame"] =
    benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate |
                                                        benchmark::Counter::kInvert);
}
BENCHMARK(ProcessBlockPerFrame)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);

void PerBlockDesign(benchmark::State& state)
{
  std::unique_ptr<Pelmor> plugin = MakeInstance();
  double silence[1] = {0.0};
  double* buffers[] = {silence, silence};
  for (auto _ : state)
  {
    plugin->ProcessBlock(buffers, buffers, 0);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(PerBlockDesign);

} // namespace

BENCHMARK_MAIN();
