// Cost of the three filter classes: nanoseconds per sample of each Tick over a
// block, and the cost of one call of each design routine with the values the
// plug-in passes at 48 kHz.
#include "plugin/BiquadSection.h"
#include "plugin/PeakingSection.h"
#include "plugin/SvfShelf.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace
{
constexpr double kRate = 48000.0;  // Hz
constexpr int kBlock = 4096;       // samples per iteration of the Tick benchmarks

std::vector<double> TestBlock()
{
  std::vector<double> x(kBlock);
  for (int n = 0; n < kBlock; ++n)
    x[n] = 0.5 * std::sin(0.013 * n) + 0.25 * std::sin(0.71 * n);
  return x;
}

// Reports the time per sample beside the time per block (shown as e.g. "2.7ns").
void PerSample(benchmark::State& state)
{
  state.counters["per_sample"] = benchmark::Counter(
    static_cast<double>(kBlock),
    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BiquadTick(benchmark::State& state)
{
  BiquadSection s;
  s.Configure(kBiquadBandPass, 500.0 / kRate, 0.0005, 0.0);
  const std::vector<double> x = TestBlock();
  std::vector<double> y(kBlock);
  for (auto _ : state)
  {
    for (int n = 0; n < kBlock; ++n)
      y[n] = s.Tick(static_cast<float>(x[n]));
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  PerSample(state);
}
BENCHMARK(BiquadTick);

void PeakingTick(benchmark::State& state)
{
  PeakingSection s;
  s.SampleRate = kRate;
  s.SetPeak(4.5, 1000.0, 0.5);
  const std::vector<double> x = TestBlock();
  std::vector<double> y(kBlock);
  for (auto _ : state)
  {
    for (int n = 0; n < kBlock; ++n)
      y[n] = s.Tick(x[n]);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  PerSample(state);
}
BENCHMARK(PeakingTick);

void SvfTick(benchmark::State& state)
{
  SvfShelf f;
  f.A = std::pow(10.0, 4.5 / 40.0);
  f.SqrtA = std::sqrt(f.A);
  f.SvfCoefficients(100.0, 0.307, kSvfLowShelf, kRate);
  const std::vector<double> x = TestBlock();
  std::vector<double> y(kBlock);
  for (auto _ : state)
  {
    for (int n = 0; n < kBlock; ++n)
      y[n] = f.Tick(x[n]);
    benchmark::DoNotOptimize(y.data());
    benchmark::ClobberMemory();
  }
  PerSample(state);
}
BENCHMARK(SvfTick);

// The design benchmarks pass their arguments through DoNotOptimize so that
// the compiler cannot fold the maths into constants.
void BiquadConfigure(benchmark::State& state)
{
  BiquadSection s;
  double fc = 500.0 / kRate;
  double gainDb = 0.0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(fc);
    benchmark::DoNotOptimize(gainDb);
    s.Configure(kBiquadBandPass, fc, 0.0005, gainDb);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BiquadConfigure);

void PeakingSetPeak(benchmark::State& state)
{
  PeakingSection s;
  double gainDb = 4.5;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(gainDb);
    s.SampleRate = kRate;
    s.SetPeak(gainDb, 1000.0, 0.5);
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(PeakingSetPeak);

void SvfShelfCoefficients(benchmark::State& state)
{
  SvfShelf f;
  f.A = std::pow(10.0, 4.5 / 40.0);
  f.SqrtA = std::sqrt(f.A);
  double cutoffHz = 100.0;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(cutoffHz);
    f.SvfCoefficients(cutoffHz, 0.307, kSvfLowShelf, kRate);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(SvfShelfCoefficients);

// The shelf design as the plug-in runs it, with the gain's pow and sqrt.
void SvfShelfDesignFromGain(benchmark::State& state)
{
  SvfShelf f;
  double gainDb = 4.5;
  for (auto _ : state)
  {
    benchmark::DoNotOptimize(gainDb);
    f.A = std::pow(10.0, gainDb / 40.0);
    f.SqrtA = std::sqrt(f.A);
    f.SvfCoefficients(100.0, 0.307, kSvfLowShelf, kRate);
    benchmark::DoNotOptimize(f);
  }
}
BENCHMARK(SvfShelfDesignFromGain);
}  // namespace
