// The test host's module loader, host objects and instance handle (see Vst3HostKit.h).
#include "Vst3HostKit.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cstring>

namespace vst3host
{
using namespace Steinberg;

#ifdef _WIN32
namespace
{
// Converting through a plain function pointer type turns GetProcAddress's result into the
// requested type. The result is null when the name is not exported.
template <class Proc>
Proc Export(void* module, const char* name)
{
  return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(static_cast<HMODULE>(module), name)));
}
} // namespace

// On failure mError is set and Loaded stays false, because the function pointers stay null.
Vst3Module::Vst3Module(const std::string& soPath)
{
  // The module stays loaded until the process ends, as on Linux.
  mHandle = LoadLibraryA(soPath.c_str());
  if (mHandle == nullptr)
  {
    mError = "LoadLibrary failed with error " + std::to_string(GetLastError());
    return;
  }
  mGetFactory = Export<GetFactoryProc>(mHandle, "GetPluginFactory");
  mEntry = Export<bool (*)()>(mHandle, "InitDll");
  mExit = Export<bool (*)()>(mHandle, "ExitDll");
  if (!Loaded())
    mError = "the module lacks GetPluginFactory, InitDll or ExitDll";
}

Vst3Module::~Vst3Module() {}
#else
Vst3Module::Vst3Module(const std::string& soPath)
{
  // The module stays mapped until the process ends: the sanitizer runtimes run exit handlers
  // that a module registers with atexit at process exit, not when the module is closed.
  mHandle = dlopen(soPath.c_str(), RTLD_LAZY | RTLD_LOCAL | RTLD_NODELETE);
  if (mHandle == nullptr)
  {
    const char* error = dlerror();
    // dlerror can return null, so a fixed message is used instead.
    mError = error != nullptr ? error : "dlopen failed";
    return;
  }
  mGetFactory = reinterpret_cast<GetFactoryProc>(dlsym(mHandle, "GetPluginFactory"));
  mEntry = reinterpret_cast<bool (*)(void*)>(dlsym(mHandle, "ModuleEntry"));
  mExit = reinterpret_cast<bool (*)()>(dlsym(mHandle, "ModuleExit"));
  if (!Loaded())
    mError = "the module lacks GetPluginFactory, ModuleEntry or ModuleExit";
}

// dlclose gives back this handle's reference. RTLD_NODELETE keeps the module mapped afterwards.
Vst3Module::~Vst3Module()
{
  if (mHandle != nullptr)
    dlclose(mHandle);
}
#endif

HostApplication::HostApplication(std::u16string name)
  : mName(std::move(name))
{
}

// Up to 128 units are copied, and a terminator is written only when there is room. For example, a
// 16-unit name fills units 0 to 15 and puts 0 at unit 16.
tresult PLUGIN_API HostApplication::getName(Vst::String128 name)
{
  const size_t units = std::min<size_t>(mName.size(), 128);
  std::copy_n(mName.data(), units, name);
  if (units < 128)
    name[units] = 0;
  return kResultOk;
}

// The host creates no objects for the plug-in, so it always answers with a null object.
tresult PLUGIN_API HostApplication::createInstance(TUID, TUID, void** obj)
{
  *obj = nullptr;
  return kNoInterface;
}

MemoryStream::MemoryStream(std::vector<char> bytes, Fault fault)
  : mBytes(std::move(bytes))
  , mFault(fault)
{
}

// available is clamped at 0, so a position moved past the end by seek reads nothing. For example,
// with 10 bytes, position 8 and a request of 4, n is 2 and the position ends at 10.
// kReadAtEndFails fails only when a positive request got 0 bytes. kReadsFailWithBytes still copies
// the bytes and advances.
tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
  const int64 available = std::max<int64>(0, static_cast<int64>(mBytes.size()) - mPos);
  const int32 n = static_cast<int32>(std::clamp<int64>(numBytes, 0, available));
  if (n > 0)
    std::memcpy(buffer, mBytes.data() + mPos, static_cast<size_t>(n));
  mPos += n;
  if (numBytesRead != nullptr)
    *numBytesRead = n;
  if (mFault == Fault::kReadsFailWithBytes || (mFault == Fault::kReadAtEndFails && n == 0 && numBytes > 0))
    return kResultFalse;
  return kResultOk;
}

// kWritesShort halves every request, so the 156-byte chunk stores 78 bytes and the 4-byte flag
// stores 2. Writing past the end grows the buffer, and resize fills any gap left by a seek with
// zero bytes. Only kWritesFail returns kResultFalse.
tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
  int32 n = std::max(numBytes, 0);
  if (mFault == Fault::kWritesFail)
    n = 0;
  else if (mFault == Fault::kWritesShort)
    n /= 2;
  if (buffer == nullptr)
    n = 0;
  if (n > 0)
  {
    if (mBytes.size() < static_cast<size_t>(mPos + n))
      mBytes.resize(static_cast<size_t>(mPos + n));
    std::memcpy(mBytes.data() + mPos, buffer, static_cast<size_t>(n));
    mPos += n;
  }
  if (numBytesWritten != nullptr && mFault != Fault::kWritesUncounted)
    *numBytesWritten = n;
  return mFault == Fault::kWritesFail ? kResultFalse : kResultOk;
}

// The request is recorded before any check, so SeekRequests also lists refused seeks. A negative
// target is refused and leaves the position unchanged. A target past the end is accepted.
tresult PLUGIN_API MemoryStream::seek(int64 pos, int32 mode, int64* result)
{
  mSeekRequests.push_back(pos);
  int64 target = pos;
  if (mode == IBStream::kIBSeekCur)
    target += mPos;
  else if (mode == IBStream::kIBSeekEnd)
    target += static_cast<int64>(mBytes.size());
  else if (mode != IBStream::kIBSeekSet)
    return kInvalidArgument;
  if (target < 0)
    return kResultFalse;
  mPos = target;
  if (result != nullptr)
    *result = mPos;
  return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* pos)
{
  if (pos == nullptr)
    return kInvalidArgument;
  *pos = mPos;
  return kResultOk;
}

// An index outside the points returns kResultFalse and leaves both outputs unchanged.
tresult PLUGIN_API ParamValueQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
  if (index < 0 || index >= getPointCount())
    return kResultFalse;
  sampleOffset = mPoints[static_cast<size_t>(index)].first;
  value = mPoints[static_cast<size_t>(index)].second;
  return kResultOk;
}

// Points are appended in call order, not sorted by offset. The returned index is the new point's
// position.
tresult PLUGIN_API ParamValueQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index)
{
  index = getPointCount();
  mPoints.emplace_back(sampleOffset, value);
  return kResultOk;
}

// A new queue is always appended, even for an id that already has one. addParameterData reuses the
// existing queue instead.
void ParameterChanges::Add(Vst::ParamID id, const std::vector<std::pair<int32, double>>& points)
{
  ParamValueQueue& queue = mQueues.emplace_back(id);
  for (const auto& [offset, value] : points)
  {
    int32 index = 0;
    queue.addPoint(offset, value, index);
  }
}

void ParameterChanges::ClearPoints()
{
  for (ParamValueQueue& queue : mQueues)
    queue.ClearPoints();
}

// Each queue starts with one reference, held by its owner. Whatever is above one is counted as
// held by the plug-in.
uint32 ParameterChanges::ForeignQueueRefs() const
{
  uint32 refs = 0;
  for (const ParamValueQueue& queue : mQueues)
    refs += queue.RefCount() - 1;
  return refs;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
  if (index < 0 || index >= getParameterCount())
    return nullptr;
  return &mQueues[static_cast<size_t>(index)];
}

// The queue already holding the id is returned, so one id never gets two queues through this path.
// A new queue is appended to the deque, which keeps earlier queues at their addresses.
Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
  for (size_t i = 0; i < mQueues.size(); ++i)
  {
    if (mQueues[i].getParameterId() == id)
    {
      index = static_cast<int32>(i);
      return &mQueues[i];
    }
  }
  index = getParameterCount();
  return &mQueues.emplace_back(id);
}

// If creation fails, every pointer stays null and Valid is false. Each interface that
// queryInterface returns carries a reference, which the destructor releases.
PluginInstance::PluginInstance(IPluginFactory* factory, const char* classId)
{
  void* obj = nullptr;
  if (factory->createInstance(classId, Vst::IComponent::iid.bytes, &obj) != kResultOk || obj == nullptr)
    return;
  mComponent = static_cast<Vst::IComponent*>(obj);
  if (mComponent->queryInterface(Vst::IAudioProcessor::iid.bytes, &obj) == kResultOk)
    mProcessor = static_cast<Vst::IAudioProcessor*>(obj);
  if (mComponent->queryInterface(Vst::IEditController::iid.bytes, &obj) == kResultOk)
    mController = static_cast<Vst::IEditController*>(obj);
}

// The teardown runs in reverse: processing off, then deactivate, then terminate. The interfaces
// are released only after that, with the component last.
PluginInstance::~PluginInstance()
{
  if (mStarted)
  {
    mProcessor->setProcessing(false);
    mComponent->setActive(false);
  }
  if (mInitialized)
    mComponent->terminate();
  if (mController != nullptr)
    mController->release();
  if (mProcessor != nullptr)
    mProcessor->release();
  if (mComponent != nullptr)
    mComponent->release();
}

// Once a call has succeeded, mInitialized stays true, so the destructor calls terminate.
tresult PluginInstance::Initialize(FUnknown* hostContext)
{
  const tresult result = mComponent->initialize(hostContext);
  mInitialized = mInitialized || result == kResultOk;
  return result;
}

// A setup or activation failure returns before mStarted is set. mStarted is set even when
// setProcessing fails, so the destructor still undoes setActive.
tresult PluginInstance::Start(int32 sampleSize, double sampleRate, int32 maxBlockFrames)
{
  Vst::ProcessSetup setup{Vst::kRealtime, sampleSize, maxBlockFrames, sampleRate};
  tresult result = mProcessor->setupProcessing(setup);
  if (result != kResultOk)
    return result;
  result = mComponent->setActive(true);
  if (result != kResultOk)
    return result;
  result = mProcessor->setProcessing(true);
  mStarted = true;
  return result;
}

Vst::ProcessData MakeProcessData(int32 sampleSize, int32 numSamples, Vst::AudioBusBuffers* input,
                                 Vst::AudioBusBuffers* output, Vst::IParameterChanges* changes)
{
  // Value-initialising the data leaves events, output changes and the context null.
  Vst::ProcessData data{};
  data.processMode = Vst::kRealtime;
  data.symbolicSampleSize = sampleSize;
  data.numSamples = numSamples;
  data.numInputs = input != nullptr ? 1 : 0;
  data.numOutputs = output != nullptr ? 1 : 0;
  data.inputs = input;
  data.outputs = output;
  data.inputParameterChanges = changes;
  return data;
}

// Reading stops at the terminator or after maxUnits units. A unit above 0xFF keeps only its low
// byte.
std::string Narrow(const char16* text, size_t maxUnits)
{
  std::string result;
  for (size_t i = 0; i < maxUnits && text[i] != 0; ++i)
    result.push_back(static_cast<char>(text[i] & 0xFF));
  return result;
}

} // namespace vst3host
