// Cost of an AAX block at 48 kHz with non-default settings: the render callback per stereo
// frame (float32 host buffers converted to and from the float64 processing), and with the
// master bypass on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AaxDescription.h"
#include "AaxInstance.h"
#include "aax/AAX_CIPlugParameters.h"

namespace
{

constexpr float kSampleRate = 48000.0f;
// Normalised values in parameter order: every band boosted or cut, mid-side on, link off.
constexpr double kSettings[] = {0.7, 0.3, 0.6, 0.4, 0.85, 0.2, 0.6, 0.2, 0.35, 0.9, 0.8, 1.0, 0.6, 0.45,
                                1.0, 1.0, 1.0, 0.0};

// Builds a hosted instance with one stereo-in, stereo-out component whose processing is the
// library's render callback.
std::unique_ptr<aaxhost::AaxInstance> MakeInstance(bool bypassed)
{
  aaxhost::RecordedComponent stereo;
  stereo.PrivateDataBytes[iplug::kAaxFieldPrivateData] = 8;
  stereo.Proc = &iplug::AAX_CIPlugParameters::RenderCallback;
  stereo.InputStemFormat = AAX_eStemFormat_Stereo;
  stereo.OutputStemFormat = AAX_eStemFormat_Stereo;
  auto instance = std::make_unique<aaxhost::AaxInstance>(reinterpret_cast<AAX_ProcPtr>(&CreateAaxParameters),
                                                         stereo, kSampleRate);
  // The context is prepared before any parameter is written, so the writes reach a ready instance.
  instance->PrepareContext();
  for (int i = 0; i < static_cast<int>(std::size(kSettings)); ++i)
    instance->Params().UpdateParameterNormalizedValue(std::to_string(i + 1).c_str(), kSettings[i]);
  // Bypass is written after the settings, as 1.0 for on and 0.0 for off.
  instance->Params().UpdateParameterNormalizedValue("", bypassed ? 1.0 : 0.0);
  return instance;
}

void RenderPerFrame(benchmark::State& state, bool bypassed)
{
  // The block size comes from each Arg below, for example 512 frames.
  const int frames = static_cast<int>(state.range(0));
  auto instance = MakeInstance(bypassed);
  std::vector<float> left(static_cast<size_t>(frames)), right(left.size()), outLeft(left.size()),
    outRight(left.size());
  for (int i = 0; i < frames; ++i)
  {
    // The two channels carry sinusoids of different amplitude and rate, so they differ.
    left[static_cast<size_t>(i)] = 0.5f * std::sin(0.01f * static_cast<float>(i));
    right[static_cast<size_t>(i)] = 0.25f * std::cos(0.003f * static_cast<float>(i));
  }
  float* inputs[] = {left.data(), right.data()};
  float* outputs[] = {outLeft.data(), outRight.data()};
  for (auto _ : state)
  {
    // Each iteration renders the same input buffers into the same output buffers.
    instance->Render(inputs, outputs, frames);
    benchmark::DoNotOptimize(outLeft.data());
    // DoNotOptimize and ClobberMemory keep the compiler from dropping the render's writes as
    // unused.
    benchmark::ClobberMemory();
  }
  // An inverted rate of frames per iteration reports time per frame; for example, 4096 frames in
  // 20 µs show about 4.9 ns.
  state.counters["per_frame"] = benchmark::Counter(
    static_cast<double>(frames), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void RenderProcessed(benchmark::State& state) { RenderPerFrame(state, false); }
void RenderMasterBypass(benchmark::State& state) { RenderPerFrame(state, true); }
BENCHMARK(RenderProcessed)->Arg(16)->Arg(64)->Arg(512)->Arg(4096);
BENCHMARK(RenderMasterBypass)->Arg(64)->Arg(4096);

} // namespace

BENCHMARK_MAIN();
