// Cost of composing the editor offscreen: a whole frame at several draw scales (bitmaps
// already resampled for the scale), a whole frame at a new scale (resampling included, as
// during a grip drag), and one knob turned a step (what a knob drag redraws each tick).
#include <dlfcn.h>

#include <benchmark/benchmark.h>

#include <memory>

#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "igraphics/IGraphics.h"

namespace
{
std::unique_ptr<Pelmor> OpenEditor(float drawScale)
{
  gModuleInstance = dlopen(nullptr, RTLD_NOW);
  std::unique_ptr<Pelmor> plugin(CreatePlugin({}));
  plugin->OpenWindow(nullptr);
  plugin->Resize(1258, 359, drawScale);
  plugin->GetUI()->Draw();
  return plugin;
}

void BM_WholeFrame(benchmark::State& state)
{
  const float scale = static_cast<float>(state.range(0)) / 100.f;
  auto plugin = OpenEditor(scale);
  for (auto _ : state)
  {
    plugin->GetUI()->SetAllControlsDirty();
    benchmark::DoNotOptimize(plugin->GetUI()->Draw());
  }
  state.counters["pixels"] = plugin->GetUI()->WindowWidth() * plugin->GetUI()->WindowHeight();
}
BENCHMARK(BM_WholeFrame)->Arg(50)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMillisecond);

// A grip drag: every display tick draws at a new scale, resampling what it shows.
void BM_Rescale(benchmark::State& state)
{
  auto plugin = OpenEditor(1.f);
  float scale = 1.f;
  for (auto _ : state)
  {
    scale = scale == 1.f ? 1.5f : 1.f;
    plugin->Resize(1258, 359, scale);
    benchmark::DoNotOptimize(plugin->GetUI()->Draw());
  }
}
BENCHMARK(BM_Rescale)->Unit(benchmark::kMillisecond);

void BM_KnobStep(benchmark::State& state)
{
  auto plugin = OpenEditor(static_cast<float>(state.range(0)) / 100.f);
  int step = 0;
  for (auto _ : state)
  {
    step = (step + 1) % 21;
    plugin->SendParamValueToEditor(kLowGainLeft, step / 20.0, true);
    benchmark::DoNotOptimize(plugin->GetUI()->Draw());
  }
}
BENCHMARK(BM_KnobStep)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
