// The processing side of the framework's VST3 layer; see IPlugVST3ProcessorBase.h.
#include "IPlugVST3ProcessorBase.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "HostArguments.h"
#include "IPlugVST3Parameter.h"

namespace iplug
{
using namespace Steinberg;
using namespace Steinberg::Vst;

// The reference is held for this object's whole life, so `plug` must outlive it.
IPlugVST3ProcessorBase::IPlugVST3ProcessorBase(const PluginConfig& config, IPlugAPIBase& plug)
  : IPlugProcessor(config)
  , mPlug(plug)
{
}

tresult IPlugVST3ProcessorBase::CanProcessSampleSize(int32 symbolicSampleSize) const
{
  return symbolicSampleSize == kSample32 || symbolicSampleSize == kSample64 ? kResultOk : kResultFalse;
}

tresult IPlugVST3ProcessorBase::SetupProcessing(const ProcessSetup& setup)
{
  // The checks run before any setter, so a refused set-up leaves the block size and sample rate as
  // they were. The isfinite test is needed because a NaN rate would pass the `<= 0.0` test.
  if (CanProcessSampleSize(setup.symbolicSampleSize) != kResultOk || !std::isfinite(setup.sampleRate) ||
      setup.sampleRate <= 0.0 || setup.maxSamplesPerBlock < 0)
    return kResultFalse;
  // A host maximum above the scratch size is capped. For example, 100000 frames asks for 65536 (1
  // << 16), while 512 is passed on unchanged.
  if (!SetBlockSize(std::min(setup.maxSamplesPerBlock, kMaxScratchFrames)))
    return kResultFalse;
  SetSampleRate(setup.sampleRate);
  // The reset comes after the new rate and block size are stored, so whatever it recomputes uses
  // the new settings.
  OnReset();
  return kResultOk;
}

tresult IPlugVST3ProcessorBase::SetProcessing(bool state)
{
  // Switching on does nothing here; only switching off resets.
  if (!state)
    OnReset();
  return kResultOk;
}

void IPlugVST3ProcessorBase::ProcessParameterChanges(IParameterChanges* changes)
{
  if (changes == nullptr)
    return;
  const int32 nQueues = changes->getParameterCount();
  for (int32 i = 0; i < nQueues; ++i)
  {
    IParamValueQueue* queue = changes->getParameterData(i);
    if (queue == nullptr)
      continue;
    const int32 nPoints = queue->getPointCount();
    int32 sampleOffset = 0;
    ParamValue value = 0.0;
    // Only the last point of each queue is applied. For example, points at offsets 0, 128 and 256
    // with values 0.2, 0.4 and 0.6 apply 0.6 at offset 256. A queue with no points, an unreadable
    // last point or a NaN value is skipped.
    if (nPoints <= 0 || queue->getPoint(nPoints - 1, sampleOffset, value) != kResultOk || std::isnan(value))
      continue;
    const ParamID id = queue->getParameterId();
    // The bypass id is tested before the range test, so it works whatever the parameter count.
    // Values above 0.5 mean bypassed; 0.5 itself does not.
    if (id == kVst3BypassParamId)
    {
      mProcessingBypass.store(value > 0.5, std::memory_order_relaxed);
    }
    else if (id < static_cast<ParamID>(mPlug.NParams()))
    {
      // Below NParams an id is the parameter's index; other ids that are not the bypass id are
      // ignored.
      const int paramIdx = static_cast<int>(id);
      mPlug.GetParam(paramIdx)->SetNormalized(value);
      // The hook runs after the value is stored, with the host as source and the applied point's
      // sample offset.
      mPlug.OnParamChange(paramIdx, kHost, sampleOffset);
    }
  }
}

template <typename T>
void IPlugVST3ProcessorBase::ProcessAudio(ProcessData& data, T tag)
{
  // A negative sample count from the host becomes 0 frames.
  const int nFrames = std::max(data.numSamples, 0);
  for (ERoute direction : {kInput, kOutput})
  {
    const int32 nBuses = direction == kInput ? data.numInputs : data.numOutputs;
    AudioBusBuffers* buses = direction == kInput ? data.inputs : data.outputs;
    // The cap keeps the shift of the silence flags below 64 bits; channels past it stay
    // unconnected.
    const int maxChannels = std::min(MaxNChannels(direction), kMaxBusChannels);

    // Only the main bus (index 0) carries audio here.
    int nChannels = 0;
    std::array<T*, kMaxBusChannels> channels{};
    if (nBuses > 0 && buses != nullptr)
    {
      AudioBusBuffers& bus = buses[0];
      T** hostChannels = nullptr;
      if constexpr (std::is_same_v<T, float>)
        hostChannels = bus.channelBuffers32;
      else
        hostChannels = bus.channelBuffers64;
      if (hostChannels != nullptr)
        nChannels = std::clamp(static_cast<int>(bus.numChannels), 0, maxChannels);
      for (int ch = 0; ch < nChannels; ++ch)
      {
        // A silent input channel is read as zeros, whatever its buffer holds.
        const bool silent = direction == kInput && ((bus.silenceFlags >> ch) & 1u) != 0;
        channels[static_cast<size_t>(ch)] = silent ? nullptr : hostChannels[ch];
      }
      if (direction == kOutput)
        bus.silenceFlags = 0;
    }
    SetChannelConnections(direction, 0, nChannels, true);
    // Every channel past the host's count is marked disconnected each block, so a bus that shrank
    // since the last block is reflected.
    SetChannelConnections(direction, nChannels, MaxNChannels(direction) - nChannels, false);
    AttachBuffers(direction, 0, nChannels, channels.data(), nFrames);
  }

  // Bypass is read after this block's parameter changes, so a bypass change takes effect in the
  // same block.
  if (GetProcessingBypass())
    PassThroughBuffers(tag, nFrames);
  else
    ProcessBuffers(tag, nFrames);
}

tresult IPlugVST3ProcessorBase::Process(ProcessData& data)
{
  if (IsNullAddress(&data))
    return kInvalidArgument;
  if (CanProcessSampleSize(data.symbolicSampleSize) != kResultOk)
    return kInvalidArgument;
  ProcessParameterChanges(data.inputParameterChanges);
  // The tag's value is unused; its type only picks the double or float instance of ProcessAudio.
  if (data.symbolicSampleSize == kSample64)
    ProcessAudio(data, 0.0);
  else
    ProcessAudio(data, 0.0f);
  return kResultOk;
}
} // namespace iplug
