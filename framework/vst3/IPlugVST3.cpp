// The framework's VST3 plug-in base; see IPlugVST3.h.
#include "IPlugVST3.h"
#include "IPlugVST3View.h"

#include <cmath>
#include <cstring>

#include "HostArguments.h"
#include "LookUpHost.h"
#include "Utf16.h"
#include "vst3/IHostApplication.h"

namespace iplug
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
// Speaker arrangement of a bus with this many channels; 0 for counts without one.
SpeakerArrangement SpeakerArrangementFor(int nChannels)
{
  switch (nChannels)
  {
    case 1: return SpeakerArr::kMono;
    case 2: return SpeakerArr::kStereo;
    case 3: return 0x7;
    case 4: return 0xF00000;
    case 5: return 0x37;
    case 6: return 0x3F;
    case 7: return 0xF7;
    case 8: return 0x63F;
    case 9: return 0x7C000F00000;
    case 10: return 0x300063F;
    case 16: return 0x3FFC000F00000;
    default: return SpeakerArr::kEmpty;
  }
}

// "Input" / "Output" for a single bus, numbered from 1 when there are several.
std::string BusName(ERoute direction, int busIdx, int nBuses)
{
  std::string name = direction == kInput ? "Input" : "Output";
  if (nBuses > 1)
    name += " " + std::to_string(busIdx + 1);
  return name;
}

int CountChannels(SpeakerArrangement arrangement)
{
  int n = 0;
  for (; arrangement != 0; arrangement &= arrangement - 1)
    ++n;
  return n;
}

// The configuration with the most buses on one side; the later one wins a tie.
const IOConfig* WidestConfig(const IPlugProcessor& processor, ERoute direction)
{
  const IOConfig* widest = nullptr;
  for (int i = 0; i < processor.NIOConfigs(); ++i)
  {
    const IOConfig* config = processor.GetIOConfig(i);
    if (widest == nullptr || config->NBuses(direction) >= widest->NBuses(direction))
      widest = config;
  }
  return widest;
}

// Host streams: one write, judged by its result alone. Some hosts' streams answer kResultOk
// without filling in the count of bytes written.
bool Write(IBStream* stream, void* data, int32 size)
{
  int32 written = 0;
  return stream->write(data, size, &written) == kResultOk;
}
} // namespace

IPlugVST3::IPlugVST3(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugVST3ProcessorBase(config, *this)
{
}

IPlugVST3::~IPlugVST3() = default;

tresult PLUGIN_API IPlugVST3::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  if (IMidiMapping::iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<IMidiMapping*>(this);
    return kResultOk;
  }
  if (ChannelContext::IInfoListener::iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<ChannelContext::IInfoListener*>(this);
    return kResultOk;
  }
  return SingleComponentEffect::queryInterface(iid, obj);
}

uint32 PLUGIN_API IPlugVST3::addRef()
{
  return SingleComponentEffect::addRef();
}

uint32 PLUGIN_API IPlugVST3::release()
{
  return SingleComponentEffect::release();
}

tresult PLUGIN_API IPlugVST3::initialize(FUnknown* context)
{
  if (SingleComponentEffect::initialize(context) != kResultOk)
    return kResultFalse;
  const IOConfig* inputs = WidestConfig(*this, kInput);
  const IOConfig* outputs = WidestConfig(*this, kOutput);
  if (inputs != nullptr && outputs != nullptr)
    BuildBuses(*inputs, *outputs);
  RegisterParameters(*this, *this);
  IdentifyHost(context);
  OnParamReset(kReset);
  return kResultOk;
}

tresult PLUGIN_API IPlugVST3::terminate()
{
  UnregisterParameters();
  return SingleComponentEffect::terminate();
}

void IPlugVST3::BuildBuses(const IOConfig& inputs, const IOConfig& outputs)
{
  removeAudioBusses();
  const int nIn = inputs.NBuses(kInput);
  for (int bus = 0; bus < nIn; ++bus)
    addAudioInput(BusName(kInput, bus, nIn).c_str(), SpeakerArrangementFor(inputs.NChansOnBus(kInput, bus)),
                  bus == 0 ? Steinberg::Vst::kMain : kAux, bus == 0 ? BusInfo::kDefaultActive : 0u);
  const int nOut = outputs.NBuses(kOutput);
  for (int bus = 0; bus < nOut; ++bus)
    addAudioOutput(BusName(kOutput, bus, nOut).c_str(), SpeakerArrangementFor(outputs.NChansOnBus(kOutput, bus)),
                   bus == 0 ? Steinberg::Vst::kMain : kAux, bus == 0 ? BusInfo::kDefaultActive : 0u);
}

void IPlugVST3::IdentifyHost(FUnknown* context)
{
  if (GetHost() != -1 || context == nullptr)
    return;
  void* found = nullptr;
  if (context->queryInterface(IHostApplication::iid.bytes, &found) != kResultOk || found == nullptr)
    return;
  auto* app = static_cast<IHostApplication*>(found);
  String128 name16{};
  char name[128];
  if (app->getName(name16) == kResultOk)
    NarrowInto(name, 128, name16);
  else
    name[0] = 0;
  SetHost(LookUpHost(name), 0);
  app->release();
}

tresult PLUGIN_API IPlugVST3::setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                 SpeakerArrangement* outputs, int32 numOuts)
{
  if (GetHost() == kHostArdour || GetHost() == kHostMixbus)
    return kResultOk;
  // A negative count asks for no bus to be read and matches no configuration below.
  if ((numIns > 0 && inputs == nullptr) || (numOuts > 0 && outputs == nullptr))
    return kInvalidArgument;
  if (numIns > MaxNBuses(kInput) || numOuts > MaxNBuses(kOutput))
    return kResultFalse;
  for (int i = 0; i < NIOConfigs(); ++i)
  {
    const IOConfig* config = GetIOConfig(i);
    bool matches = config->NBuses(kInput) == numIns && config->NBuses(kOutput) == numOuts;
    for (int32 bus = 0; matches && bus < numIns; ++bus)
      matches = config->NChansOnBus(kInput, bus) == CountChannels(inputs[bus]);
    for (int32 bus = 0; matches && bus < numOuts; ++bus)
      matches = config->NChansOnBus(kOutput, bus) == CountChannels(outputs[bus]);
    if (matches)
    {
      BuildBuses(*config, *config);
      return kResultOk;
    }
  }
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3::canProcessSampleSize(int32 symbolicSampleSize)
{
  return CanProcessSampleSize(symbolicSampleSize);
}

uint32 PLUGIN_API IPlugVST3::getLatencySamples()
{
  return static_cast<uint32>(GetLatency());
}

tresult PLUGIN_API IPlugVST3::setupProcessing(ProcessSetup& setup)
{
  if (IsNullAddress(&setup))
    return kInvalidArgument;
  const tresult result = SetupProcessing(setup);
  if (result == kResultOk)
    mProcessSetup = setup;
  return result;
}

tresult PLUGIN_API IPlugVST3::setProcessing(TBool state)
{
  return SetProcessing(state != 0);
}

tresult PLUGIN_API IPlugVST3::process(ProcessData& data)
{
  return Process(data);
}

tresult PLUGIN_API IPlugVST3::setParamNormalized(ParamID id, ParamValue value)
{
  if (std::isnan(value))
    return kResultFalse;
  if (SingleComponentEffect::setParamNormalized(id, value) != kResultOk)
    return kResultFalse;
  SetFrameworkParamFromHost(*this, id, value);
  return kResultOk;
}

IPlugView* PLUGIN_API IPlugVST3::createView(FIDString name)
{
  return IPlugVST3View::Create(*this, name);
}

tresult PLUGIN_API IPlugVST3::getMidiControllerAssignment(int32, int16, CtrlNumber, ParamID&)
{
  return kResultFalse;
}

tresult PLUGIN_API IPlugVST3::setChannelContextInfos(IAttributeList*)
{
  return kResultOk;
}

void IPlugVST3::BeginInformHostOfParamChange(int paramIdx)
{
  if (mComponentHandler != nullptr)
    mComponentHandler->beginEdit(static_cast<ParamID>(paramIdx));
}

void IPlugVST3::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (Parameter* object = getParameterObject(static_cast<ParamID>(paramIdx)))
    object->setNormalized(normalizedValue);
  if (mComponentHandler != nullptr)
    mComponentHandler->performEdit(static_cast<ParamID>(paramIdx), normalizedValue);
}

void IPlugVST3::EndInformHostOfParamChange(int paramIdx)
{
  if (mComponentHandler != nullptr)
    mComponentHandler->endEdit(static_cast<ParamID>(paramIdx));
}

tresult IPlugVST3::WriteComponentState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;
  IByteChunk chunk;
  if (!SerializeState(chunk))
    return kResultFalse;
  int32 bypassFlag = GetProcessingBypass() ? 1 : 0;
  // A write that reports failure fails the save: the host must not keep a partial state.
  if (!Write(state, chunk.Size() > 0 ? chunk.GetData() : nullptr, chunk.Size()) ||
      !Write(state, &bypassFlag, static_cast<int32>(sizeof(bypassFlag))))
    return kResultFalse;
  return kResultOk;
}

tresult IPlugVST3::ReadComponentState(IBStream* state)
{
  if (state == nullptr)
    return kInvalidArgument;

  // Everything from the stream's current position: the chunk, the flag, anything after them.
  // Reading ends at a read that delivers nothing or fails; in host 31 a failing read that
  // still delivers bytes goes on.
  IByteChunk stream;
  char piece[128];
  while (stream.Size() < kMaxStateStreamBytes)
  {
    int32 got = 0;
    const tresult result = state->read(piece, static_cast<int32>(sizeof(piece)), &got);
    got = got > static_cast<int32>(sizeof(piece)) ? static_cast<int32>(sizeof(piece)) : got;
    if (got <= 0 || (result != kResultOk && GetHost() != kHostWaveLab))
      break;
    if (!stream.PutBytes(piece, got))
      return kResultFalse;
  }

  // A chunk that ends early is refused and undone: the parameters and editor state it has
  // already set go back to what they were.
  IByteChunk previous;
  const bool hasPrevious = SerializeState(previous);
  const int pos = UnserializeState(stream, 0);
  if (pos < 0)
  {
    if (hasPrevious)
      UnserializeState(previous, 0);
    return kResultFalse;
  }

  // The flag follows the chunk. A stream that ends with the chunk, or inside the flag, gives
  // the flag's missing bytes as 0.
  int32 bypassFlag = 0;
  const int available = stream.Size() - pos;
  if (available > 0)
    std::memcpy(&bypassFlag, stream.GetData() + pos, static_cast<size_t>(available < 4 ? available : 4));

  UpdateParametersAfterRestore(*this, *this, bypassFlag);
  SendCurrentParamValuesToEditor();
  return kResultOk;
}
} // namespace iplug
