// A minimal VST3 host of our own, for the module tests and the benchmarks: it loads a module
// with dlopen, calls its entry points and talks to it only through the binary interface
// declared in sdk/vst3. The host-side objects (application, byte stream, parameter change
// queues) count their references and never delete themselves; they live on the test's stack.
#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "vst3/IAudioProcessor.h"
#include "vst3/IComponent.h"
#include "vst3/IEditController.h"
#include "vst3/IHostApplication.h"
#include "vst3/IPluginFactory.h"

namespace vst3host
{

// The 16-byte class identifier F2AEE70D-00DE-4F4E, then the maker code 'Tarq' and the plug-in
// code 'Pmr1' (letters in reading order), in the platform's identifier byte order: COM GUID order
// on Windows, each word big-endian elsewhere.
#ifdef _WIN32
inline constexpr char kPelmorClassId[16] = {'\x0D', '\xE7', '\xAE', '\xF2', '\xDE', '\x00', '\x4E', '\x4F',
                                            'T',    'a',    'r',    'q',    'P',    'm',    'r',    '1'};
#else
inline constexpr char kPelmorClassId[16] = {'\xF2', '\xAE', '\xE7', '\x0D', '\x00', '\xDE', '\x4F', '\x4E',
                                            'T',    'a',    'r',    'q',    'P',    'm',    'r',    '1'};
#endif

// A module bundle's shared object, loaded for the lifetime of this object.
class Vst3Module
{
public:
  explicit Vst3Module(const std::string& soPath);
  ~Vst3Module();
  Vst3Module(const Vst3Module&) = delete;
  Vst3Module& operator=(const Vst3Module&) = delete;

  // True when the library loaded and exports GetPluginFactory, ModuleEntry and ModuleExit
  // (on Windows: GetPluginFactory, InitDll and ExitDll).
  bool Loaded() const { return mGetFactory != nullptr && mEntry != nullptr && mExit != nullptr; }
  const std::string& Error() const { return mError; }

#ifdef _WIN32
  // InitDll, as Windows hosts call it after loading.
  bool Entry() { return mEntry(); }
  // ExitDll, as Windows hosts call it before unloading.
  bool Exit() { return mExit(); }
#else
  // ModuleEntry with the dlopen handle, as Linux hosts call it after loading.
  bool Entry() { return mEntry(mHandle); }
  // ModuleExit, as Linux hosts call it before unloading.
  bool Exit() { return mExit(); }
#endif
  // GetPluginFactory: the caller owns one reference of the result.
  Steinberg::IPluginFactory* Factory() { return mGetFactory(); }

private:
  void* mHandle = nullptr;
  Steinberg::GetFactoryProc mGetFactory = nullptr;
#ifdef _WIN32
  bool (*mEntry)() = nullptr;
#else
  bool (*mEntry)(void*) = nullptr;
#endif
  bool (*mExit)() = nullptr;
  std::string mError;
};

// Reference counting and interface lookup for a host object that implements one interface.
template <class Interface>
class HostObject : public Interface
{
public:
  HostObject() = default;
  // A copy is a new object: nobody else holds it yet.
  HostObject(const HostObject&)
    : Interface()
  {
  }
  HostObject& operator=(const HostObject&) = delete;

  Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID queried, void** obj) override
  {
    if (Steinberg::FUnknown::iid.Matches(queried) || Interface::iid.Matches(queried))
    {
      addRef();
      *obj = static_cast<Interface*>(this);
      return Steinberg::kResultOk;
    }
    *obj = nullptr;
    return Steinberg::kNoInterface;
  }
  Steinberg::uint32 PLUGIN_API addRef() override { return ++mRefCount; }
  Steinberg::uint32 PLUGIN_API release() override { return --mRefCount; }

  // 1 while nobody but the owner holds the object.
  Steinberg::uint32 RefCount() const { return mRefCount.load(); }

private:
  std::atomic<Steinberg::uint32> mRefCount{1};
};

// The component handler a host gives the controller: records the edits it is told of, as
// "begin N", "edit N" and "end N", and the last value of each parameter.
class RecordingComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
  Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override
  {
    Events.push_back("begin " + std::to_string(id));
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value) override
  {
    Events.push_back("edit " + std::to_string(id));
    LastValue[id] = value;
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override
  {
    Events.push_back("end " + std::to_string(id));
    return Steinberg::kResultOk;
  }
  Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }

  std::vector<std::string> Events;
  std::map<Steinberg::Vst::ParamID, double> LastValue;
};

// The host context handed to initialize: answers IHostApplication with a given name.
class HostApplication : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
  // The name as UTF-16 units, copied into getName's 128 units; a name of 128 units or more
  // is cut at 128 units and has no terminator.
  explicit HostApplication(std::u16string name);

  Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
  Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID cid, Steinberg::TUID iid, void** obj) override;

private:
  std::u16string mName;
};

// A host byte stream in memory, with the faults real hosts' streams show.
class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
  enum class Fault
  {
    kNone,
    kWritesFail,             // every write returns kResultFalse and takes nothing
    kWritesShort,            // every write takes half of the bytes and returns kResultOk
    kWritesUncounted,        // every write takes all bytes and returns kResultOk, but leaves the count unfilled
    kReadAtEndFails,         // a read at the end returns kResultFalse (instead of kResultOk with 0 bytes)
    kReadsFailWithBytes      // every read returns kResultFalse, yet delivers the bytes
  };

  MemoryStream() = default;
  explicit MemoryStream(std::vector<char> bytes, Fault fault = Fault::kNone);

  Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesRead) override;
  Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes, Steinberg::int32* numBytesWritten) override;
  Steinberg::tresult PLUGIN_API seek(Steinberg::int64 pos, Steinberg::int32 mode, Steinberg::int64* result) override;
  Steinberg::tresult PLUGIN_API tell(Steinberg::int64* pos) override;

  const std::vector<char>& Bytes() const { return mBytes; }
  // Every position a seek asked for (before it was checked), in call order.
  const std::vector<Steinberg::int64>& SeekRequests() const { return mSeekRequests; }
  void Rewind() { mPos = 0; }

private:
  std::vector<char> mBytes;
  Steinberg::int64 mPos = 0;
  Fault mFault = Fault::kNone;
  std::vector<Steinberg::int64> mSeekRequests;
};

// One parameter's change queue of one block.
class ParamValueQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
  explicit ParamValueQueue(Steinberg::Vst::ParamID id) : mId(id) {}

  Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return mId; }
  Steinberg::int32 PLUGIN_API getPointCount() override { return static_cast<Steinberg::int32>(mPoints.size()); }
  Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                         Steinberg::Vst::ParamValue& value) override;
  Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                         Steinberg::int32& index) override;

  // Empties the queue and keeps its storage.
  void ClearPoints() { mPoints.clear(); }

private:
  Steinberg::Vst::ParamID mId;
  std::vector<std::pair<Steinberg::int32, Steinberg::Vst::ParamValue>> mPoints; // (frame offset, normalised value)
};

// The parameter changes of one block: one queue per parameter, in the order added.
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
  // Adds a queue for the parameter with the given (frame offset, normalised value) points.
  void Add(Steinberg::Vst::ParamID id, const std::vector<std::pair<Steinberg::int32, double>>& points);
  // Empties every queue and keeps them and their storage, as a host does for the plug-in's
  // output changes before each block.
  void ClearPoints();
  // The sum of every queue's references beyond the owner's: 0 once the plug-in let go.
  Steinberg::uint32 ForeignQueueRefs() const;

  Steinberg::int32 PLUGIN_API getParameterCount() override { return static_cast<Steinberg::int32>(mQueues.size()); }
  Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
  Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                Steinberg::int32& index) override;

private:
  std::deque<ParamValueQueue> mQueues; // a deque keeps the queues' addresses
};

// One plug-in instance made through a factory, with the interfaces a host uses. The
// component is asked for at creation; processor and controller through queryInterface (the
// controller is null when the module has a separate controller class).
class PluginInstance
{
public:
  PluginInstance(Steinberg::IPluginFactory* factory, const char* classId);
  ~PluginInstance();
  PluginInstance(const PluginInstance&) = delete;
  PluginInstance& operator=(const PluginInstance&) = delete;

  bool Valid() const { return mComponent != nullptr && mProcessor != nullptr; }
  Steinberg::Vst::IComponent* Component() const { return mComponent; }
  Steinberg::Vst::IAudioProcessor* Processor() const { return mProcessor; }
  Steinberg::Vst::IEditController* Controller() const { return mController; }

  // initialize with the host context (kept until terminate in the destructor).
  Steinberg::tresult Initialize(Steinberg::FUnknown* hostContext);
  // setupProcessing (sample size kSample32 or kSample64, sample rate in Hz, largest block in
  // frames), then setActive and setProcessing on. Returns the first result that is not kResultOk.
  Steinberg::tresult Start(Steinberg::int32 sampleSize, double sampleRate, Steinberg::int32 maxBlockFrames);

private:
  Steinberg::Vst::IComponent* mComponent = nullptr;
  Steinberg::Vst::IAudioProcessor* mProcessor = nullptr;
  Steinberg::Vst::IEditController* mController = nullptr;
  bool mInitialized = false;
  bool mStarted = false;
};

// Process data for one block of one input and one output bus: numSamples, the two buses
// and the block's parameter changes (may be null); realtime mode, no events, no context.
Steinberg::Vst::ProcessData MakeProcessData(Steinberg::int32 sampleSize, Steinberg::int32 numSamples,
                                            Steinberg::Vst::AudioBusBuffers* input,
                                            Steinberg::Vst::AudioBusBuffers* output,
                                            Steinberg::Vst::IParameterChanges* changes);

// The text of a String128 (UTF-16 up to its terminator) as 8-bit characters (low byte of each unit).
std::string Narrow(const Steinberg::char16* text, size_t maxUnits = 128);

} // namespace vst3host
