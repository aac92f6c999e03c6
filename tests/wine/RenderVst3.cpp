// Renders a fixed input through a built VST3 module with fixed settings and writes what came
// out at two sample rates: the float64 output, the float32 output and the state stream bytes,
// one after the other.
// Built for Linux and for Windows from this one source, so that the two builds' files can be
// compared byte for byte. Usage: wine_render_vst3 <module> <output file>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

#include "Blocks.h"
#include "Vst3HostKit.h"

namespace
{
using namespace Steinberg;

constexpr double kSampleRates[] = {44100.0, 96000.0}; // Hz
constexpr int kBlockFrames = 480;
constexpr int kBlocks = 40;

// Settings as (parameter id, normalised value): every band away from its default, outputs
// trimmed, mid-side on for the first half, then link on as well.
const std::vector<std::pair<Vst::ParamID, double>> kSettings = {
  {0, 14 / 20.0}, {1, 6 / 20.0}, {2, 3 / 5.0}, {3, 1 / 5.0}, {4, 17 / 20.0}, {5, 2 / 20.0},
  {6, 4 / 5.0},   {7, 2 / 5.0},  {8, 5 / 20.0}, {9, 15 / 20.0}, {10, 1 / 5.0}, {11, 4 / 5.0},
  {12, 12 / 20.0}, {13, 9 / 20.0}, {16, 1.0}};
const std::vector<std::pair<Vst::ParamID, double>> kLaterSettings = {{17, 1.0}, {4, 3 / 20.0}};

// The input: noise from a 64-bit linear congruential generator plus a square wave, made with
// integer and exact arithmetic only, so that both platforms feed the same samples.
std::vector<double> MakeInput(int frames, std::uint64_t seed)
{
  std::vector<double> samples(static_cast<std::size_t>(frames));
  std::uint64_t state = seed;
  for (int i = 0; i < frames; ++i)
  {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    const double noise = static_cast<double>(static_cast<std::int32_t>(state >> 32)) / 2147483648.0;
    const double square = (i / 50) % 2 == 0 ? 0.25 : -0.25;
    samples[static_cast<std::size_t>(i)] = 0.5 * noise + square;
  }
  return samples;
}

vst3host::ParameterChanges ChangesFor(const std::vector<std::pair<Vst::ParamID, double>>& settings)
{
  vst3host::ParameterChanges changes;
  for (const auto& [id, value] : settings)
    changes.Add(id, {{0, value}});
  return changes;
}

template <class Sample>
bool Render(IPluginFactory* factory, int32 sampleSize, double sampleRate, std::ofstream& out)
{
  vst3host::HostApplication host(u"Pelmor render");
  vst3host::PluginInstance instance(factory, vst3host::kPelmorClassId);
  if (!instance.Valid() || instance.Initialize(&host) != kResultOk ||
      instance.Start(sampleSize, sampleRate, kBlockFrames) != kResultOk)
    return false;
  const int frames = kBlockFrames * kBlocks;
  const std::vector<double> left = MakeInput(frames, 1);
  const std::vector<double> right = MakeInput(frames, 2);
  std::vector<Sample> in[2] = {std::vector<Sample>(left.begin(), left.end()),
                               std::vector<Sample>(right.begin(), right.end())};
  std::vector<Sample> output[2] = {std::vector<Sample>(frames), std::vector<Sample>(frames)};
  vst3host::ParameterChanges settings = ChangesFor(kSettings);
  vst3host::ParameterChanges later = ChangesFor(kLaterSettings);
  for (int block = 0; block < kBlocks; ++block)
  {
    const std::size_t first = static_cast<std::size_t>(block) * kBlockFrames;
    Sample* inPtrs[] = {in[0].data() + first, in[1].data() + first};
    Sample* outPtrs[] = {output[0].data() + first, output[1].data() + first};
    vst3host::ParameterChanges* changes = block == 0 ? &settings : block == kBlocks / 2 ? &later : nullptr;
    if (vst3host::ProcessBlock<Sample>(instance.Processor(), inPtrs, outPtrs, 2, kBlockFrames, changes) != kResultOk)
      return false;
  }
  for (const auto& channel : output)
    out.write(reinterpret_cast<const char*>(channel.data()), static_cast<std::streamsize>(channel.size() * sizeof(Sample)));
  vst3host::MemoryStream state;
  if (instance.Component()->getState(&state) != kResultOk)
    return false;
  out.write(state.Bytes().data(), static_cast<std::streamsize>(state.Bytes().size()));
  return static_cast<bool>(out);
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: %s <module> <output file>\n", argv[0]);
    return 2;
  }
  vst3host::Vst3Module module(argv[1]);
  if (!module.Loaded() || !module.Entry())
  {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[1], module.Error().c_str());
    return 1;
  }
  IPluginFactory* factory = module.Factory();
  std::ofstream out(argv[2], std::ios::binary);
  bool ok = factory != nullptr;
  for (double sampleRate : kSampleRates)
    ok = ok && Render<double>(factory, Vst::kSample64, sampleRate, out) &&
         Render<float>(factory, Vst::kSample32, sampleRate, out);
  if (factory != nullptr)
    factory->release();
  module.Exit();
  if (!ok)
    std::fprintf(stderr, "rendering through %s failed\n", argv[1]);
  return ok ? 0 : 1;
}
