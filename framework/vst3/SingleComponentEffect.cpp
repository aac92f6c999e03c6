// Stand-in of the VST3 SDK's single-component effect; see SingleComponentEffect.h.
#include "SingleComponentEffect.h"

#include <cstring>

#include "HostArguments.h"
#include "Utf16.h"

namespace Steinberg
{
namespace Vst
{
SingleComponentEffect::~SingleComponentEffect()
{
  // terminate nulls both pointers after releasing them, so the destructor releases only what is
  // still held.
  if (mComponentHandler != nullptr)
    mComponentHandler->release();
  if (mHostContext != nullptr)
    mHostContext->release();
}

tresult PLUGIN_API SingleComponentEffect::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  void* found = nullptr;
  // The first match wins. FUnknown resolves to the IAudioProcessor base, so identity queries
  // always get the same pointer, and IPluginBase resolves through IComponent.
  if (FUnknown::iid.Matches(iid) || IAudioProcessor::iid.Matches(iid))
    found = static_cast<IAudioProcessor*>(this);
  else if (IPluginBase::iid.Matches(iid) || IComponent::iid.Matches(iid))
    found = static_cast<IComponent*>(this);
  else if (IEditController::iid.Matches(iid))
    found = static_cast<IEditController*>(this);
  else if (IEditController2::iid.Matches(iid))
    found = static_cast<IEditController2*>(this);
  else if (IUnitInfo::iid.Matches(iid))
    found = static_cast<IUnitInfo*>(this);
  else if (IProcessContextRequirements::iid.Matches(iid))
    found = static_cast<IProcessContextRequirements*>(this);
  // IConnectionPoint and anything else: refused.
  *obj = found;
  // On refusal *obj has already been set to null.
  if (found == nullptr)
    return kNoInterface;
  // Each interface handed out carries one new reference for the caller.
  addRef();
  return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::addRef()
{
  return mRefCount.fetch_add(1) + 1;
}

uint32 PLUGIN_API SingleComponentEffect::release()
{
  const uint32 count = mRefCount.fetch_sub(1) - 1;
  // The object deletes itself at zero, so a caller must not touch it after a release that returned
  // 0.
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API SingleComponentEffect::initialize(FUnknown* context)
{
  // A repeated initialize without terminate is refused, and the first context is kept.
  if (mInitialized)
    return kResultFalse;
  mInitialized = true;
  mHostContext = context;
  // The context is held with its own reference until terminate or the destructor.
  if (mHostContext != nullptr)
    mHostContext->addRef();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::terminate()
{
  // Buses, parameters and units are dropped so a later initialize starts empty; the knob mode and
  // selected unit are kept.
  removeAudioBusses();
  mParameters.clear();
  mParameterIndex.clear();
  mUnits.clear();
  if (mComponentHandler != nullptr)
    mComponentHandler->release();
  mComponentHandler = nullptr;
  if (mHostContext != nullptr)
    mHostContext->release();
  mHostContext = nullptr;
  mInitialized = false;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getControllerClassId(TUID)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::setIoMode(IoMode)
{
  return kNotImplemented;
}

std::vector<SingleComponentEffect::AudioBus>* SingleComponentEffect::BusList(MediaType type, BusDirection dir)
{
  // Only audio buses exist. Other media types count 0 buses, and getBusInfo and activateBus refuse
  // them.
  if (type != kAudio)
    return nullptr;
  if (dir == kInput)
    return &mAudioInputs;
  if (dir == kOutput)
    return &mAudioOutputs;
  return nullptr;
}

int32 PLUGIN_API SingleComponentEffect::getBusCount(MediaType type, BusDirection dir)
{
  const std::vector<AudioBus>* buses = BusList(type, dir);
  return buses == nullptr ? 0 : static_cast<int32>(buses->size());
}

tresult PLUGIN_API SingleComponentEffect::getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus)
{
  const std::vector<AudioBus>* buses = BusList(type, dir);
  if (buses == nullptr || index < 0 || index >= static_cast<int32>(buses->size()) || IsNullAddress(&bus))
    return kInvalidArgument;
  const AudioBus& source = (*buses)[static_cast<size_t>(index)];
  bus.mediaType = type;
  bus.direction = dir;
  int32 channels = 0;
  // Counts the set bits by clearing the lowest one each turn; an arrangement of 0b11 gives 2
  // channels.
  for (SpeakerArrangement bits = source.arrangement; bits != 0; bits &= bits - 1)
    ++channels;
  bus.channelCount = channels;
  std::memcpy(bus.name, source.name, sizeof(bus.name));
  bus.busType = source.busType;
  bus.flags = source.flags;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getRoutingInfo(RoutingInfo&, RoutingInfo&)
{
  return kNotImplemented;
}

tresult PLUGIN_API SingleComponentEffect::activateBus(MediaType type, BusDirection dir, int32 index, TBool state)
{
  std::vector<AudioBus>* buses = BusList(type, dir);
  if (buses == nullptr || index < 0 || index >= static_cast<int32>(buses->size()))
    return kInvalidArgument;
  (*buses)[static_cast<size_t>(index)].active = state != 0;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setActive(TBool)
{
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr)
{
  const std::vector<AudioBus>* buses = BusList(kAudio, dir);
  if (buses == nullptr || index < 0 || index >= static_cast<int32>(buses->size()) || IsNullAddress(&arr))
    return kInvalidArgument;
  arr = (*buses)[static_cast<size_t>(index)].arrangement;
  return kResultOk;
}

uint32 PLUGIN_API SingleComponentEffect::getLatencySamples()
{
  return 0;
}

uint32 PLUGIN_API SingleComponentEffect::getTailSamples()
{
  return kNoTail;
}

uint32 PLUGIN_API SingleComponentEffect::getProcessContextRequirements()
{
  return 0;
}

tresult PLUGIN_API SingleComponentEffect::setComponentState(IBStream*)
{
  return kResultOk;
}

int32 PLUGIN_API SingleComponentEffect::getParameterCount()
{
  return static_cast<int32>(mParameters.size());
}

tresult PLUGIN_API SingleComponentEffect::getParameterInfo(int32 paramIndex, ParameterInfo& info)
{
  if (IsNullAddress(&info))
    return kInvalidArgument;
  // A bad index gives kResultFalse, while kInvalidArgument is kept for a null info reference.
  if (paramIndex < 0 || paramIndex >= static_cast<int32>(mParameters.size()))
    return kResultFalse;
  // Indices follow the order of addParameter calls, not the order of ids.
  info = mParameters[static_cast<size_t>(paramIndex)]->getInfo();
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamStringByValue(ParamID id, ParamValue valueNormalized,
                                                                String128 string)
{
  if (string == nullptr)
    return kInvalidArgument;
  const Parameter* parameter = getParameterObject(id);
  if (parameter == nullptr)
    return kResultFalse;
  parameter->toString(valueNormalized, string);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getParamValueByString(ParamID id, TChar* string,
                                                                ParamValue& valueNormalized)
{
  if (string == nullptr || IsNullAddress(&valueNormalized))
    return kInvalidArgument;
  const Parameter* parameter = getParameterObject(id);
  if (parameter == nullptr)
    return kResultFalse;
  return parameter->fromString(string, valueNormalized) ? kResultOk : kResultFalse;
}

ParamValue PLUGIN_API SingleComponentEffect::normalizedParamToPlain(ParamID id, ParamValue valueNormalized)
{
  const Parameter* parameter = getParameterObject(id);
  // For an unknown id the value passes through unchanged in both directions.
  return parameter == nullptr ? valueNormalized : parameter->toPlain(valueNormalized);
}

ParamValue PLUGIN_API SingleComponentEffect::plainParamToNormalized(ParamID id, ParamValue plainValue)
{
  const Parameter* parameter = getParameterObject(id);
  return parameter == nullptr ? plainValue : parameter->toNormalized(plainValue);
}

ParamValue PLUGIN_API SingleComponentEffect::getParamNormalized(ParamID id)
{
  const Parameter* parameter = getParameterObject(id);
  // An unknown id reads as 0.
  return parameter == nullptr ? 0.0 : parameter->getNormalized();
}

tresult PLUGIN_API SingleComponentEffect::setParamNormalized(ParamID id, ParamValue value)
{
  Parameter* parameter = getParameterObject(id);
  if (parameter == nullptr)
    return kResultFalse;
  // The result of setNormalized is ignored, so a refused NaN or an unchanged value still returns
  // kResultOk.
  parameter->setNormalized(value);
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::setComponentHandler(IComponentHandler* handler)
{
  // Setting the same handler again leaves its count alone, so it is not released while it is still
  // in use.
  if (handler == mComponentHandler)
    return kResultOk;
  if (mComponentHandler != nullptr)
    mComponentHandler->release();
  mComponentHandler = handler;
  if (mComponentHandler != nullptr)
    mComponentHandler->addRef();
  return kResultOk;
}

IPlugView* PLUGIN_API SingleComponentEffect::createView(FIDString)
{
  return nullptr;
}

tresult PLUGIN_API SingleComponentEffect::setKnobMode(KnobMode mode)
{
  // Values outside kCircularMode to kLinearMode are refused, and the old mode stays.
  if (mode < kCircularMode || mode > kLinearMode)
    return kResultFalse;
  mKnobMode = mode;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::openHelp(TBool)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::openAboutBox(TBool)
{
  return kResultFalse;
}

int32 PLUGIN_API SingleComponentEffect::getUnitCount()
{
  return static_cast<int32>(mUnits.size());
}

tresult PLUGIN_API SingleComponentEffect::getUnitInfo(int32 unitIndex, UnitInfo& info)
{
  if (IsNullAddress(&info))
    return kInvalidArgument;
  if (unitIndex < 0 || unitIndex >= static_cast<int32>(mUnits.size()))
    return kResultFalse;
  info = mUnits[static_cast<size_t>(unitIndex)];
  return kResultOk;
}

int32 PLUGIN_API SingleComponentEffect::getProgramListCount()
{
  return 0;
}

tresult PLUGIN_API SingleComponentEffect::getProgramListInfo(int32, ProgramListInfo&)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getProgramName(ProgramListID, int32, String128)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getProgramInfo(ProgramListID, int32, FIDString, String128)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::hasProgramPitchNames(ProgramListID, int32)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::getProgramPitchName(ProgramListID, int32, int16, String128)
{
  return kResultFalse;
}

UnitID PLUGIN_API SingleComponentEffect::getSelectedUnit()
{
  return mSelectedUnit;
}

tresult PLUGIN_API SingleComponentEffect::selectUnit(UnitID unitId)
{
  // Any id is accepted without checking it against mUnits.
  mSelectedUnit = unitId;
  return kResultOk;
}

tresult PLUGIN_API SingleComponentEffect::getUnitByBus(MediaType, BusDirection, int32, int32, UnitID&)
{
  return kResultFalse;
}

tresult PLUGIN_API SingleComponentEffect::setUnitProgramData(int32, int32, IBStream*)
{
  return kResultFalse;
}

Parameter* SingleComponentEffect::getParameterObject(ParamID id) const
{
  const auto found = mParameterIndex.find(id);
  // The index stays valid because parameters are only appended, and the vector and map are cleared
  // together.
  return found == mParameterIndex.end() ? nullptr : mParameters[found->second].get();
}

void SingleComponentEffect::addAudioInput(const char8* name, SpeakerArrangement arrangement, BusType busType,
                                          uint32 flags)
{
  AudioBus bus{};
  WidenInto(bus.name, 128, name);
  bus.arrangement = arrangement;
  bus.busType = busType;
  bus.flags = flags;
  // A bus starts active only when its flags include kDefaultActive.
  bus.active = (flags & BusInfo::kDefaultActive) != 0;
  mAudioInputs.push_back(bus);
}

void SingleComponentEffect::addAudioOutput(const char8* name, SpeakerArrangement arrangement, BusType busType,
                                           uint32 flags)
{
  AudioBus bus{};
  WidenInto(bus.name, 128, name);
  bus.arrangement = arrangement;
  bus.busType = busType;
  bus.flags = flags;
  bus.active = (flags & BusInfo::kDefaultActive) != 0;
  mAudioOutputs.push_back(bus);
}

void SingleComponentEffect::removeAudioBusses()
{
  mAudioInputs.clear();
  mAudioOutputs.clear();
}

Parameter* SingleComponentEffect::addParameter(std::unique_ptr<Parameter> parameter)
{
  // A null or duplicate id returns null, and the passed parameter is then destroyed with its
  // unique_ptr.
  if (parameter == nullptr || mParameterIndex.count(parameter->getInfo().id) != 0)
    return nullptr;
  // The size is read before push_back, so the stored index is the new element's position.
  mParameterIndex.emplace(parameter->getInfo().id, mParameters.size());
  mParameters.push_back(std::move(parameter));
  // The pointer stays owned by the effect and is valid until terminate clears the list.
  return mParameters.back().get();
}

void SingleComponentEffect::addUnit(const UnitInfo& unit)
{
  mUnits.push_back(unit);
}
} // namespace Vst
} // namespace Steinberg
