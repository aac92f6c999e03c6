// The processing side of the framework: sample rate, block size, channel
// configurations and connections, float64 scratch buffers, conversion of the
// host's float32 or float64 buffers, and the calls of the processing hooks.
//
// How a host-facing layer drives it:
//   Outside the audio path (e.g. when the host sets up processing):
//     SetSampleRate(rate); SetBlockSize(maxFrames);   // sizes the scratch buffers
//     SetChannelConnections(kInput, 0, n, true), (kInput, n, MaxNChannels(kInput) - n, false),
//     and the same for kOutput, whenever the host's channel layout changes.
//     OnReset() when the host asks for it.
//   For every audio block (audio thread; nothing here allocates):
//     AttachBuffers(kInput, 0, n, hostInputs, nFrames);    // float** or double**
//     AttachBuffers(kOutput, 0, n, hostOutputs, nFrames);
//     ProcessBuffers(float(0), nFrames);  or  ProcessBuffers(double(0), nFrames);
//   or, while the host bypasses the plug-in:
//     PassThroughBuffers(float(0), nFrames);  or  PassThroughBuffers(double(0), nFrames);
//   A layer whose host may send a block longer than the block size (AAX) calls
//   SetBlockSize(nFrames) and OnReset() first; SetBlockSize grows and zeroes the scratch.
//
// What ProcessBlock receives: MaxNChannels(kInput) input and MaxNChannels(kOutput)
// output pointers. A connected channel carries the host's audio: float64 host
// buffers directly, float32 host buffers converted into scratch (and the outputs
// converted back after ProcessBlock). An unconnected input reads as silence on
// every block; an unconnected output is scratch whose contents go nowhere.
// A block longer than the block size is processed as consecutive slices of at most
// the block size, so no scratch buffer is ever overrun. Before SetBlockSize has
// given the scratch a size, a block of frames writes silence to the connected
// outputs and ProcessBlock is not called; a block of 0 frames still calls it.
#pragma once

#include <atomic>
#include <vector>

#include "IPlugConfig.h"
#include "IPlugConstants.h"
#include "IPluginBase.h"

namespace iplug
{

class IPlugProcessor
{
public:
  // Sample rate in Hz until the host sets one.
  static constexpr double kDefaultSampleRate = 44100.0;

  explicit IPlugProcessor(const PluginConfig& config);
  virtual ~IPlugProcessor();
  IPlugProcessor(const IPlugProcessor&) = delete;
  IPlugProcessor& operator=(const IPlugProcessor&) = delete;

  // ---- Hooks (audio thread / as stated) ----
  // Processing hook. The default copies input channel i to output channel i for
  // every output that has a connected input and zeroes the other outputs.
  virtual void ProcessBlock(sample** inputs, sample** outputs, int nFrames);
  // Reset hook: after processing set-up and when processing stops. Does nothing here.
  virtual void OnReset();

  // ---- Queries ----
  double GetSampleRate() const { return mSampleRate.load(std::memory_order_relaxed); }
  int GetBlockSize() const { return mBlockSize; }
  int GetLatency() const { return mLatency; }
  int NIOConfigs() const { return static_cast<int>(mIOConfigs.size()); }
  const IOConfig* GetIOConfig(int idx) const;
  int MaxNChannels(ERoute direction) const { return mMaxNChannels[direction]; }
  int MaxNBuses(ERoute direction) const { return mMaxNBuses[direction]; }
  bool IsChannelConnected(ERoute direction, int chIdx) const;
  int NChannelsConnected(ERoute direction) const;

  // ---- Set-up (outside the audio path) ----
  // Sample rate in Hz; a value that is not a positive finite number is ignored
  // (result false).
  bool SetSampleRate(double sampleRate);
  // Largest block in frames. Sizes every scratch buffer to it and zeroes them when
  // the size changes. Result false (nothing changed) for a negative size or when
  // the memory cannot be had.
  bool SetBlockSize(int maxFrames);
  // Marks channels idx .. idx + n - 1 of one direction connected or not; channels
  // outside the configuration are ignored.
  void SetChannelConnections(ERoute direction, int idx, int n, bool connected);

  // ---- Per block (audio thread) ----
  // Hands the host's buffers of channels idx .. idx + n - 1 for the next block.
  // A null array or a null channel pointer counts as no buffer: such an input reads
  // as silence and such an output is not written.
  void AttachBuffers(ERoute direction, int idx, int n, float** ppData, int nFrames);
  void AttachBuffers(ERoute direction, int idx, int n, double** ppData, int nFrames);
  // Runs ProcessBlock over the attached buffers (sample type given by the tag).
  void ProcessBuffers(float tag, int nFrames);
  void ProcessBuffers(double tag, int nFrames);
  // Bypass: copies each connected input to the output of the same index and zeroes
  // the outputs without an input. ProcessBlock is not called.
  void PassThroughBuffers(float tag, int nFrames);
  void PassThroughBuffers(double tag, int nFrames);

private:
  template <typename T>
  void AttachHostBuffers(ERoute direction, int idx, int n, T** ppData, std::vector<T*>& host);
  template <typename T>
  void ProcessHostBuffers(const std::vector<T*>& hostIn, const std::vector<T*>& hostOut, int nFrames);
  template <typename T>
  void PassThroughHostBuffers(const std::vector<T*>& hostIn, const std::vector<T*>& hostOut, int nFrames);

  std::atomic<double> mSampleRate{kDefaultSampleRate};
  int mBlockSize = 0;
  int mLatency = 0;
  std::vector<IOConfig> mIOConfigs;
  int mMaxNChannels[2] = {0, 0};
  int mMaxNBuses[2] = {0, 0};
  std::vector<bool> mConnected[2];
  std::vector<std::vector<sample>> mScratch[2];
  std::vector<float*> mHost32[2];
  std::vector<double*> mHost64[2];
  std::vector<sample*> mBlockPtrs[2];
};

} // namespace iplug
