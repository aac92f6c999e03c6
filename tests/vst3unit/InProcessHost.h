// Host-side objects for in-process tests of the VST3 layer: a byte stream with adjustable
// answers and a plug-in instance with its three faces. Reference counting and the
// parameter-change queues come from the test host's kit. Host objects count references but
// never delete themselves; tests keep them on the stack.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Pelmor.h"
#include "Vst3HostKit.h"
#include "vst3/IAudioProcessor.h"
#include "vst3/IBStream.h"
#include "vst3/IComponent.h"
#include "vst3/IEditController.h"

namespace vst3unit
{
using vst3host::HostObject;
using vst3host::ParameterChanges;

// A byte stream in memory. Writes can be made to fail, to take fewer bytes or to leave the count
// of bytes written unfilled; the answer of a read at the end of the data is adjustable; every
// call is counted.
class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
  MemoryStream() = default;
  explicit MemoryStream(std::vector<char> bytes) : mBytes(std::move(bytes)) {}

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override
  {
    ++mCalls;
    const auto n = static_cast<Steinberg::int32>(
      std::min<size_t>(static_cast<size_t>(std::max(numBytes, 0)), mBytes.size() - mPos));
    if (n > 0)
      std::memcpy(buffer, mBytes.data() + mPos, static_cast<size_t>(n));
    mPos += static_cast<size_t>(n);
    if (numBytesRead)
      *numBytesRead = n;
    return n == 0 ? mReadAtEnd : Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                      Steinberg::int32* numBytesWritten) override
  {
    ++mCalls;
    ++mWrites;
    Steinberg::int32 n = numBytes;
    if (mWrites == mShortWrite)
      n = numBytes / 2;
    if (mWrites == mFailWrite)
      n = 0;
    if (n > 0)
      mBytes.insert(mBytes.end(), static_cast<char*>(buffer), static_cast<char*>(buffer) + n);
    if (numBytesWritten && mCountsWrites)
      *numBytesWritten = n;
    return mWrites == mFailWrite ? Steinberg::kResultFalse : Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32, Steinberg::int64* result) override
  {
    ++mCalls;
    mPos = static_cast<size_t>(std::clamp<Steinberg::int64>(pos, 0, static_cast<Steinberg::int64>(mBytes.size())));
    if (result)
      *result = static_cast<Steinberg::int64>(mPos);
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override
  {
    ++mCalls;
    if (pos)
      *pos = static_cast<Steinberg::int64>(mPos);
    return Steinberg::kResultOk;
  }

  const std::vector<char>& Bytes() const { return mBytes; }
  int Calls() const { return mCalls; }

  Steinberg::tresult mReadAtEnd = Steinberg::kResultOk; // answer of a read that finds no data
  int mFailWrite = 0;                                   // the n-th write (from 1) fails
  int mShortWrite = 0;                                  // the n-th write takes half its bytes
  bool mCountsWrites = true;                            // false: writes leave the count unfilled

private:
  std::vector<char> mBytes;
  size_t mPos = 0;
  int mCalls = 0;
  int mWrites = 0;
};

// One plug-in instance, initialised, with its three faces.
struct Instance
{
  Instance()
    : Plug(CreatePlugin(iplug::InstanceInfo{}))
    , Component(static_cast<Steinberg::Vst::IComponent*>(Plug))
    , Processor(static_cast<Steinberg::Vst::IAudioProcessor*>(Plug))
    , Controller(static_cast<Steinberg::Vst::IEditController*>(Plug))
  {
    Component->initialize(nullptr);
  }
  ~Instance() { Processor->release(); }
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  // Sample rate 48 kHz, the given largest block, the given sample size.
  Steinberg::tresult Setup(Steinberg::int32 maxBlock, Steinberg::int32 sampleSize = Steinberg::Vst::kSample64)
  {
    Steinberg::Vst::ProcessSetup setup{Steinberg::Vst::kRealtime, sampleSize, maxBlock, 48000.0};
    return Processor->setupProcessing(setup);
  }

  std::vector<char> State()
  {
    MemoryStream stream;
    Component->getState(&stream);
    return stream.Bytes();
  }

  std::vector<double> ParamValues() const
  {
    std::vector<double> values;
    for (int i = 0; i < Plug->NParams(); ++i)
      values.push_back(Plug->GetParam(i)->Value());
    return values;
  }

  Pelmor* Plug;
  Steinberg::Vst::IComponent* Component;
  Steinberg::Vst::IAudioProcessor* Processor;
  Steinberg::Vst::IEditController* Controller;
};
} // namespace vst3unit
