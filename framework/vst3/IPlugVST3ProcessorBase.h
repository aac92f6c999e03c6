// The processing side of the framework's VST3 layer, over the framework's processor: sample
// sizes, processing set-up, the host's parameter changes of each block (the last point of each
// queue), the processing bypass and the audio of each block, 32-bit or 64-bit, through the
// processor's scratch buffers.
#pragma once

#include <atomic>

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"
#include "vst3/IAudioProcessor.h"

namespace iplug
{
class IPlugVST3ProcessorBase : public IPlugProcessor
{
public:
  // The scratch buffers hold at most this many frames; longer host blocks are processed in
  // slices, with the same result.
  static constexpr int kMaxScratchFrames = 1 << 16;
  // The host's silence flags cover this many channels of a bus.
  static constexpr int kMaxBusChannels = 64;

  // `plug` is the plug-in side of the same object: its parameters and change hooks.
  IPlugVST3ProcessorBase(const PluginConfig& config, IPlugAPIBase& plug);

  // Host's main thread. kResultOk for 32-bit and 64-bit samples, kResultFalse otherwise.
  Steinberg::tresult CanProcessSampleSize(Steinberg::int32 symbolicSampleSize) const;
  // Host's main thread, while not processing. Takes the sample rate (Hz) and the largest block
  // (frames), sizes the scratch buffers and calls OnReset. kResultFalse, with nothing changed,
  // for a sample size other than 32 or 64 bits, a sample rate that is not a positive number or
  // a negative block size.
  Steinberg::tresult SetupProcessing(const Steinberg::Vst::ProcessSetup& setup);
  // Host's main thread. Switching off calls OnReset.
  Steinberg::tresult SetProcessing(bool state);
  // Host's audio thread: parameter changes, then the audio of one block. A block of 0 frames
  // only applies the changes and runs the per-block work of the processing hook.
  Steinberg::tresult Process(Steinberg::Vst::ProcessData& data);

  // Whether the host has the plug-in bypassed; written by Process, read by the state writer.
  bool GetProcessingBypass() const { return mProcessingBypass.load(std::memory_order_relaxed); }

private:
  void ProcessParameterChanges(Steinberg::Vst::IParameterChanges* changes);
  template <typename T>
  void ProcessAudio(Steinberg::Vst::ProcessData& data, T tag);

  IPlugAPIBase& mPlug;
  std::atomic<bool> mProcessingBypass{false};
};
} // namespace iplug
