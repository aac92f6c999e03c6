// Channel connections, scratch buffers, sample-type conversion and the calls of
// the processing hook, for the host-facing layers.
#include "IPlugProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>

namespace iplug
{

// Turns host buffers into calls of the float64 processing hook ProcessBlock. The constructor sizes
// every per-channel table from the maxima parsed from the ChannelIO text, and scratch stays empty
// until SetBlockSize. A host layer marks channels connected and sets a block size. For each block
// it attaches its pointers with AttachBuffers, then calls ProcessBuffers or PassThroughBuffers,
// which clear those pointers afterwards. Long blocks are cut into slices no larger than the block
// size; float64 buffers reach the hook directly, while float32 ones are copied through scratch.
IPlugProcessor::IPlugProcessor(const PluginConfig& config)
  : mLatency(config.Latency)
{
  IPluginBase::ParseChannelIO(config.ChannelIO, mIOConfigs, mMaxNChannels[kInput], mMaxNChannels[kOutput],
                              mMaxNBuses[kInput], mMaxNBuses[kOutput]);
  for (int direction : {kInput, kOutput})
  {
    const auto n = static_cast<size_t>(mMaxNChannels[direction]);
    mConnected[direction].assign(n, false);
    mScratch[direction].resize(n);
    mHost32[direction].assign(n, nullptr);
    mHost64[direction].assign(n, nullptr);
    mBlockPtrs[direction].assign(n, nullptr);
  }
}

IPlugProcessor::~IPlugProcessor() = default;

void IPlugProcessor::ProcessBlock(sample** inputs, sample** outputs, int nFrames)
{
  const int n = std::max(nFrames, 0);
  // The default hook passes audio through. An output copies the connected input of the same index,
  // or else it is zeroed, so outputs beyond the input count are silent. Identical pointers mean
  // in-place processing and skip the copy.
  for (int ch = 0; ch < MaxNChannels(kOutput); ++ch)
  {
    if (ch < MaxNChannels(kInput) && IsChannelConnected(kInput, ch))
    {
      if (outputs[ch] != inputs[ch])
        std::copy(inputs[ch], inputs[ch] + n, outputs[ch]);
    }
    else
    {
      std::fill(outputs[ch], outputs[ch] + n, 0.0);
    }
  }
}

void IPlugProcessor::OnReset() {}

const IOConfig* IPlugProcessor::GetIOConfig(int idx) const
{
  return idx >= 0 && idx < NIOConfigs() ? &mIOConfigs[static_cast<size_t>(idx)] : nullptr;
}

bool IPlugProcessor::IsChannelConnected(ERoute direction, int chIdx) const
{
  return chIdx >= 0 && chIdx < mMaxNChannels[direction] && mConnected[direction][static_cast<size_t>(chIdx)];
}

int IPlugProcessor::NChannelsConnected(ERoute direction) const
{
  return static_cast<int>(std::count(mConnected[direction].begin(), mConnected[direction].end(), true));
}

bool IPlugProcessor::SetSampleRate(double sampleRate)
{
  // The negated test also rejects NaN, which fails every comparison.
  if (!(std::isfinite(sampleRate) && sampleRate > 0.0))
    return false;
  mSampleRate.store(sampleRate, std::memory_order_relaxed);
  return true;
}

bool IPlugProcessor::SetBlockSize(int maxFrames)
{
  if (maxFrames < 0)
    return false;
  if (maxFrames == mBlockSize)
    return true;
  try
  {
    // New buffers are built in locals and swapped in only after every allocation succeeds, so on
    // bad_alloc the old scratch and mBlockSize still match.
    std::vector<std::vector<sample>> sized[2];
    for (int direction : {kInput, kOutput})
    {
      sized[direction].resize(static_cast<size_t>(mMaxNChannels[direction]));
      for (auto& buffer : sized[direction])
        buffer.assign(static_cast<size_t>(maxFrames), 0.0);
    }
    mScratch[kInput].swap(sized[kInput]);
    mScratch[kOutput].swap(sized[kOutput]);
  }
  catch (const std::bad_alloc&)
  {
    return false;
  }
  mBlockSize = maxFrames;
  return true;
}

void IPlugProcessor::SetChannelConnections(ERoute direction, int idx, int n, bool connected)
{
  // The range is clipped to the existing channels: idx -2 with n 4 affects only channels 0 and 1.
  const int first = std::max(idx, 0);
  const int last = std::min(idx + std::max(n, 0), mMaxNChannels[direction]);
  for (int ch = first; ch < last; ++ch)
    mConnected[direction][static_cast<size_t>(ch)] = connected;
}

template <typename T>
void IPlugProcessor::AttachHostBuffers(ERoute direction, int idx, int n, T** ppData, std::vector<T*>& host)
{
  for (int k = 0; k < n; ++k)
  {
    // Pointer k goes to channel idx + k, and a null ppData detaches those channels; AttachBuffers
    // does not use its frame count.
    const int ch = idx + k;
    if (ch >= 0 && ch < mMaxNChannels[direction])
      host[static_cast<size_t>(ch)] = ppData ? ppData[k] : nullptr;
  }
}

void IPlugProcessor::AttachBuffers(ERoute direction, int idx, int n, float** ppData, int)
{
  AttachHostBuffers(direction, idx, n, ppData, mHost32[direction]);
}

void IPlugProcessor::AttachBuffers(ERoute direction, int idx, int n, double** ppData, int)
{
  AttachHostBuffers(direction, idx, n, ppData, mHost64[direction]);
}

template <typename T>
void IPlugProcessor::ProcessHostBuffers(const std::vector<T*>& hostIn, const std::vector<T*>& hostOut, int nFrames)
{
  constexpr bool kDirect = std::is_same_v<T, sample>;
  const int nIn = mMaxNChannels[kInput];
  const int nOut = mMaxNChannels[kOutput];
  auto hostBuffer = [this](const std::vector<T*>& host, ERoute direction, int ch) -> T* {
    // A pointer counts only for a connected channel, and a connected channel with nothing attached
    // also yields nullptr, so it is handled like an unconnected one.
    return IsChannelConnected(direction, ch) ? host[static_cast<size_t>(ch)] : nullptr;
  };

  if (nFrames <= 0)
  {
    // No frames: the hook still runs (it may have per-block work), reading nothing.
    for (int direction : {kInput, kOutput})
      for (int ch = 0; ch < mMaxNChannels[direction]; ++ch)
        mBlockPtrs[direction][static_cast<size_t>(ch)] = mScratch[direction][static_cast<size_t>(ch)].data();
    ProcessBlock(mBlockPtrs[kInput].data(), mBlockPtrs[kOutput].data(), 0);
    return;
  }

  if (mBlockSize <= 0)
  {
    // No scratch yet: nothing can be processed safely, the host hears silence.
    for (int ch = 0; ch < nOut; ++ch)
      if (T* out = hostBuffer(hostOut, kOutput, ch))
        std::fill(out, out + nFrames, T(0));
    return;
  }

  // Slices never exceed the scratch size: with block size 256, 600 frames run as 256, 256 and 88
  // at offsets 0, 256 and 512.
  for (int offset = 0; offset < nFrames; offset += mBlockSize)
  {
    const int slice = std::min(mBlockSize, nFrames - offset);
    for (int ch = 0; ch < nIn; ++ch)
    {
      T* in = hostBuffer(hostIn, kInput, ch);
      sample* scratch = mScratch[kInput][static_cast<size_t>(ch)].data();
      if constexpr (kDirect)
      {
        // A float64 host input is passed at the slice offset without a copy.
        if (in)
        {
          mBlockPtrs[kInput][static_cast<size_t>(ch)] = in + offset;
          continue;
        }
      }
      else
      {
        if (in)
        {
          // A float32 input is widened into scratch, so the hook always sees float64.
          std::copy(in + offset, in + offset + slice, scratch);
          mBlockPtrs[kInput][static_cast<size_t>(ch)] = scratch;
          continue;
        }
      }
      // Unconnected: silence on every block, whatever the scratch held before.
      std::fill(scratch, scratch + slice, 0.0);
      mBlockPtrs[kInput][static_cast<size_t>(ch)] = scratch;
    }
    for (int ch = 0; ch < nOut; ++ch)
    {
      T* out = hostBuffer(hostOut, kOutput, ch);
      sample* scratch = mScratch[kOutput][static_cast<size_t>(ch)].data();
      // Unconnected outputs write into scratch, and that output is discarded.
      if constexpr (kDirect)
        mBlockPtrs[kOutput][static_cast<size_t>(ch)] = out ? out + offset : scratch;
      else
        mBlockPtrs[kOutput][static_cast<size_t>(ch)] = scratch;
    }

    ProcessBlock(mBlockPtrs[kInput].data(), mBlockPtrs[kOutput].data(), slice);

    if constexpr (!kDirect)
    {
      // Output is written back only after the hook, and the inputs were already copied to scratch,
      // so shared in-place float32 buffers are read before they are overwritten.
      for (int ch = 0; ch < nOut; ++ch)
      {
        if (T* out = hostBuffer(hostOut, kOutput, ch))
        {
          const sample* scratch = mScratch[kOutput][static_cast<size_t>(ch)].data();
          for (int i = 0; i < slice; ++i)
            out[offset + i] = static_cast<T>(scratch[i]);
        }
      }
    }
  }
}

template <typename T>
void IPlugProcessor::PassThroughHostBuffers(const std::vector<T*>& hostIn, const std::vector<T*>& hostOut,
                                            int nFrames)
{
  if (nFrames <= 0)
    return;
  for (int ch = 0; ch < mMaxNChannels[kOutput]; ++ch)
  {
    T* out = IsChannelConnected(kOutput, ch) ? hostOut[static_cast<size_t>(ch)] : nullptr;
    // An output with no pointer is left untouched, while a connected output with no input gets
    // zeros.
    if (!out)
      continue;
    const T* in = IsChannelConnected(kInput, ch) ? hostIn[static_cast<size_t>(ch)] : nullptr;
    // memmove allows host input and output buffers that overlap.
    if (!in)
      std::fill(out, out + nFrames, T(0));
    else if (in != out)
      std::memmove(out, in, static_cast<size_t>(nFrames) * sizeof(T));
  }
}

void IPlugProcessor::ProcessBuffers(float, int nFrames)
{
  ProcessHostBuffers(mHost32[kInput], mHost32[kOutput], nFrames);
  // Host pointers are cleared after each block, so a later block without AttachBuffers reads
  // silence instead of stale buffers.
  for (auto& host : mHost32)
    std::fill(host.begin(), host.end(), nullptr);
}

void IPlugProcessor::ProcessBuffers(double, int nFrames)
{
  ProcessHostBuffers(mHost64[kInput], mHost64[kOutput], nFrames);
  for (auto& host : mHost64)
    std::fill(host.begin(), host.end(), nullptr);
}

void IPlugProcessor::PassThroughBuffers(float, int nFrames)
{
  PassThroughHostBuffers(mHost32[kInput], mHost32[kOutput], nFrames);
  for (auto& host : mHost32)
    std::fill(host.begin(), host.end(), nullptr);
}

void IPlugProcessor::PassThroughBuffers(double, int nFrames)
{
  PassThroughHostBuffers(mHost64[kInput], mHost64[kOutput], nFrames);
  for (auto& host : mHost64)
    std::fill(host.begin(), host.end(), nullptr);
}

} // namespace iplug
