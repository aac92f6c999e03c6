// Block helpers of the module tests, the Wine render program and the benchmarks: one stereo
// (or mono) bus each way, 32- or 64-bit host buffers, and the block's parameter changes.
#pragma once

#include <array>
#include <vector>

#include "Vst3HostKit.h"

namespace vst3host
{

template <class Sample>
constexpr Steinberg::int32 SampleSizeOf()
{
  return sizeof(Sample) == 4 ? Steinberg::Vst::kSample32 : Steinberg::Vst::kSample64;
}

template <class Sample>
Sample** ChannelPointers(Steinberg::Vst::AudioBusBuffers& bus);

template <>
inline float** ChannelPointers<float>(Steinberg::Vst::AudioBusBuffers& bus)
{
  return bus.channelBuffers32;
}

template <>
inline double** ChannelPointers<double>(Steinberg::Vst::AudioBusBuffers& bus)
{
  return bus.channelBuffers64;
}

template <class Sample>
void SetChannelPointers(Steinberg::Vst::AudioBusBuffers& bus, Sample** pointers)
{
  if constexpr (sizeof(Sample) == 4)
    bus.channelBuffers32 = pointers;
  else
    bus.channelBuffers64 = pointers;
}

// One block: `channels` input and output channel pointers (in place when they are the same);
// the plug-in's output parameter changes go to `outputChanges` when given.
template <class Sample>
Steinberg::tresult ProcessBlock(Steinberg::Vst::IAudioProcessor* processor, Sample** inputs, Sample** outputs,
                                Steinberg::int32 channels, Steinberg::int32 frames,
                                Steinberg::Vst::IParameterChanges* changes = nullptr,
                                Steinberg::Vst::IParameterChanges* outputChanges = nullptr)
{
  Steinberg::Vst::AudioBusBuffers in{};
  Steinberg::Vst::AudioBusBuffers out{};
  in.numChannels = channels;
  out.numChannels = channels;
  SetChannelPointers(in, inputs);
  SetChannelPointers(out, outputs);
  Steinberg::Vst::ProcessData data = MakeProcessData(SampleSizeOf<Sample>(), frames, &in, &out, changes);
  data.outputParameterChanges = outputChanges;
  return processor->process(data);
}

// Delivers parameter changes in a block of 0 frames, as hosts flush parameters.
template <class Sample>
Steinberg::tresult Flush(Steinberg::Vst::IAudioProcessor* processor, Steinberg::Vst::IParameterChanges& changes)
{
  std::array<Sample, 2> in{};
  std::array<Sample, 2> out{};
  Sample* inputs[] = {&in[0], &in[1]};
  Sample* outputs[] = {&out[0], &out[1]};
  return ProcessBlock<Sample>(processor, inputs, outputs, 2, 0, &changes);
}

} // namespace vst3host
