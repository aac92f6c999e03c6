// What the VST3 binding costs: one stereo block through `process` of the loaded module (32- and
// 64-bit host samples) against the plug-in's ProcessBlock called directly on float64 buffers,
// at blocks of 64 and 512 frames, 48 kHz, the same noise input and settings. Side by side, a
// peer equaliser module (ZamEQ2 from Debian's zam-plugins, mono, so two instances make the
// stereo pair) through the same bench host; its cases are left out when it is not installed.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Blocks.h"
#include "Pelmor.h"
#include "Vst3HostKit.h"

namespace
{
using namespace Steinberg;
using vst3host::HostApplication;
using vst3host::ParameterChanges;
using vst3host::PluginInstance;
using vst3host::SampleSizeOf;
using vst3host::Vst3Module;

constexpr double kSampleRate = 48000.0; // Hz
constexpr int kMaxBlock = 512;          // frames
// Steps in parameter order: every band boosted or cut, mid-side on, link off.
constexpr double kSettings[kNumParams] = {14, 6, 3, 2, 17, 4, 3, 1, 7, 18, 4, 5, 12, 9, 1, 1, 1, 0};
constexpr double kStepCounts[kNumParams] = {20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 5, 5, 20, 20, 1, 1, 1, 1};

// Stereo noise at -12 dBFS peak in host buffers of the benchmark's sample type.
template <class Sample>
struct StereoBuffers
{
  std::vector<Sample> In[2];
  std::vector<Sample> Out[2];
  Sample* Inputs[2];
  Sample* Outputs[2];

  explicit StereoBuffers(int frames)
  {
    std::mt19937 random(1);
    std::uniform_real_distribution<double> noise(-0.25, 0.25);
    for (int c = 0; c < 2; ++c)
    {
      In[c].resize(static_cast<size_t>(frames));
      Out[c].assign(static_cast<size_t>(frames), Sample(0));
      for (Sample& s : In[c])
        s = static_cast<Sample>(noise(random));
      Inputs[c] = In[c].data();
      Outputs[c] = Out[c].data();
    }
  }
};

void CountFrames(benchmark::State& state, int frames)
{
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * frames);
}

// A module loaded and entered, with its factory, for the lifetime of one benchmark.
struct LoadedModule
{
  Vst3Module Module;
  IPluginFactory* Factory = nullptr;

  explicit LoadedModule(const char* path)
    : Module(path)
  {
    if (Module.Loaded() && Module.Entry())
      Factory = Module.Factory();
  }
  ~LoadedModule()
  {
    if (Factory != nullptr)
      Factory->release();
    if (Module.Loaded())
      Module.Exit();
  }

  // The class identifier of the module's first audio effect class.
  std::string AudioClassId()
  {
    for (int32 i = 0; Factory != nullptr && i < Factory->countClasses(); ++i)
    {
      PClassInfo info{};
      if (Factory->getClassInfo(i, &info) == kResultOk && std::string(info.category) == "Audio Module Class")
        return std::string(info.cid, sizeof(info.cid));
    }
    return {};
  }
};

// One block; the plug-in's output parameter changes go to `outputChanges`, emptied first.
template <class Sample>
tresult Process(PluginInstance& instance, Sample** inputs, Sample** outputs, int32 channels, int32 frames,
                Vst::IParameterChanges* changes, ParameterChanges& outputChanges)
{
  outputChanges.ClearPoints();
  return vst3host::ProcessBlock<Sample>(instance.Processor(), inputs, outputs, channels, frames, changes,
                                        &outputChanges);
}

// Pelmor through the binary interface: the settings arrive with the first block, as automation.
template <class Sample>
void PelmorVst3Process(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  LoadedModule module(PELMOR_VST3_MODULE);
  HostApplication host(u"Pelmor bench host");
  PluginInstance instance(module.Factory, module.AudioClassId().data());
  if (!instance.Valid() || instance.Initialize(&host) != kResultOk ||
      instance.Start(SampleSizeOf<Sample>(), kSampleRate, kMaxBlock) != kResultOk)
  {
    state.SkipWithError("the Pelmor module did not start");
    return;
  }
  StereoBuffers<Sample> buffers(frames);
  ParameterChanges settings;
  ParameterChanges outputChanges;
  for (int i = 0; i < kNumParams; ++i)
    settings.Add(static_cast<Vst::ParamID>(i), {{0, kSettings[i] / kStepCounts[i]}});
  Process<Sample>(instance, buffers.Inputs, buffers.Outputs, 2, frames, &settings, outputChanges);
  for (auto _ : state)
  {
    Process<Sample>(instance, buffers.Inputs, buffers.Outputs, 2, frames, nullptr, outputChanges);
    benchmark::DoNotOptimize(buffers.Out[0].data());
    benchmark::ClobberMemory();
  }
  CountFrames(state, frames);
}

// The same plug-in with its processing hook called directly on float64 buffers.
void PelmorProcessBlockDirect(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  std::unique_ptr<Pelmor> plugin(CreatePlugin(iplug::InstanceInfo{}));
  plugin->SetupProcessing(kSampleRate, kMaxBlock);
  plugin->OnParamReset(iplug::kReset);
  for (int i = 0; i < kNumParams; ++i)
  {
    plugin->GetParam(i)->Set(kSettings[i]);
    plugin->OnParamChange(i, iplug::kHost, -1);
  }
  StereoBuffers<double> buffers(frames);
  for (auto _ : state)
  {
    plugin->ProcessBlock(buffers.Inputs, buffers.Outputs, frames);
    benchmark::DoNotOptimize(buffers.Out[0].data());
    benchmark::ClobberMemory();
  }
  CountFrames(state, frames);
}

// The peer module at its default settings: one mono instance per channel.
template <class Sample>
void PeerVst3Process(benchmark::State& state)
{
  const int frames = static_cast<int>(state.range(0));
  LoadedModule module(PEER_VST3_MODULE);
  const std::string classId = module.AudioClassId();
  HostApplication host(u"Pelmor bench host");
  std::unique_ptr<PluginInstance> instances[2];
  for (auto& instance : instances)
  {
    instance = std::make_unique<PluginInstance>(module.Factory, classId.data());
    if (classId.empty() || !instance->Valid() || instance->Initialize(&host) != kResultOk ||
        instance->Start(SampleSizeOf<Sample>(), kSampleRate, kMaxBlock) != kResultOk)
    {
      state.SkipWithError("the peer module did not start");
      return;
    }
  }
  StereoBuffers<Sample> buffers(frames);
  ParameterChanges outputChanges[2];
  for (auto _ : state)
  {
    for (int c = 0; c < 2; ++c)
      Process<Sample>(*instances[c], &buffers.Inputs[c], &buffers.Outputs[c], 1, frames, nullptr, outputChanges[c]);
    benchmark::DoNotOptimize(buffers.Out[0].data());
    benchmark::ClobberMemory();
  }
  CountFrames(state, frames);
}

// Whether the peer module is installed and takes this sample size.
bool PeerProcesses(int32 sampleSize)
{
  if (!std::filesystem::exists(PEER_VST3_MODULE))
    return false;
  LoadedModule module(PEER_VST3_MODULE);
  HostApplication host(u"Pelmor bench host");
  PluginInstance instance(module.Factory, module.AudioClassId().data());
  return instance.Valid() && instance.Initialize(&host) == kResultOk &&
         instance.Processor()->canProcessSampleSize(sampleSize) == kResultOk;
}

void BlockSizes(benchmark::internal::Benchmark* benchmark)
{
  benchmark->Arg(64)->Arg(512);
}

} // namespace

int main(int argc, char** argv)
{
  benchmark::RegisterBenchmark("PelmorProcessBlockDirect", PelmorProcessBlockDirect)->Apply(BlockSizes);
  benchmark::RegisterBenchmark("PelmorVst3Process32", PelmorVst3Process<float>)->Apply(BlockSizes);
  benchmark::RegisterBenchmark("PelmorVst3Process64", PelmorVst3Process<double>)->Apply(BlockSizes);
  const struct
  {
    const char* Name;
    int32 SampleSize;
    void (*Function)(benchmark::State&);
  } peerCases[] = {{"ZamEQ2Vst3Process32", Vst::kSample32, PeerVst3Process<float>},
                   {"ZamEQ2Vst3Process64", Vst::kSample64, PeerVst3Process<double>}};
  for (const auto& peerCase : peerCases)
  {
    if (PeerProcesses(peerCase.SampleSize))
      benchmark::RegisterBenchmark(peerCase.Name, peerCase.Function)->Apply(BlockSizes);
    else
      std::printf("%s left out: %s is not installed or does not take this sample size.\n", peerCase.Name,
                  PEER_VST3_MODULE);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
