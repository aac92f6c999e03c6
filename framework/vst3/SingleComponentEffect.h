// Stand-in of the VST3 SDK's single-component effect: one reference-counted object that is at
// once the component (buses), the audio processor and the edit controller (parameter objects,
// units). It answers FUnknown, IPluginBase, IComponent, IAudioProcessor,
// IProcessContextRequirements, IEditController, IEditController2 and IUnitInfo, and refuses
// IConnectionPoint: with one object there is nothing to connect. The framework's IPlugVST3
// adds the processing, the state stream and the plug-in's parameters on top.
#pragma once

#include <atomic>
#include <memory>
#include <unordered_map>
#include <vector>

#include "Parameter.h"
#include "vst3/IAudioProcessor.h"
#include "vst3/IComponent.h"
#include "vst3/IEditController.h"
#include "vst3/IUnitInfo.h"

namespace Steinberg
{
namespace Vst
{
namespace detail
{
// IComponent and IEditController both declare setState and getState with one signature; these
// two bases give each interface its own slots, so that the component's calls carry the stream
// and the controller's own calls stay apart.
class ComponentStateCalls : public IComponent
{
public:
  tresult PLUGIN_API setState(IBStream* state) final { return ReadComponentState(state); }
  tresult PLUGIN_API getState(IBStream* state) final { return WriteComponentState(state); }

protected:
  virtual tresult ReadComponentState(IBStream* state) = 0;
  virtual tresult WriteComponentState(IBStream* state) = 0;
};

class ControllerStateCalls : public IEditController
{
public:
  // Host's main thread. The controller keeps no state of its own (the component's stream holds
  // everything): nothing is read or written.
  tresult PLUGIN_API setState(IBStream*) final { return kResultOk; }
  tresult PLUGIN_API getState(IBStream*) final { return kResultOk; }
};
} // namespace detail

class SingleComponentEffect : public detail::ComponentStateCalls,
                              public IAudioProcessor,
                              public IProcessContextRequirements,
                              public detail::ControllerStateCalls,
                              public IEditController2,
                              public IUnitInfo
{
public:
  SingleComponentEffect() = default;
  virtual ~SingleComponentEffect();

  SingleComponentEffect(const SingleComponentEffect&) = delete;
  SingleComponentEffect& operator=(const SingleComponentEffect&) = delete;

  // FUnknown (any thread). Reference counts change atomically; the last release deletes.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginBase (host's main thread): stores the host context; kResultFalse when already
  // initialised. terminate lets go of the host's objects, buses, parameters and units, after
  // which initialize may run again.
  tresult PLUGIN_API initialize(FUnknown* context) override;
  tresult PLUGIN_API terminate() override;

  // IComponent (host's main thread)
  tresult PLUGIN_API getControllerClassId(TUID classId) override;
  tresult PLUGIN_API setIoMode(IoMode mode) override;
  int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) override;
  tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) override;
  tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) override;
  tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) override;
  tresult PLUGIN_API setActive(TBool state) override;

  // IAudioProcessor (host's main thread)
  tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) override;
  uint32 PLUGIN_API getLatencySamples() override;
  uint32 PLUGIN_API getTailSamples() override;

  // IProcessContextRequirements (host's main thread): no transport or timing fields needed.
  uint32 PLUGIN_API getProcessContextRequirements() override;

  // IEditController (host's main thread)
  tresult PLUGIN_API setComponentState(IBStream* state) override;
  int32 PLUGIN_API getParameterCount() override;
  tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) override;
  tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) override;
  tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) override;
  ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) override;
  ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) override;
  ParamValue PLUGIN_API getParamNormalized(ParamID id) override;
  tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) override;
  tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) override;
  IPlugView* PLUGIN_API createView(FIDString name) override;

  // IEditController2 (host's main thread)
  tresult PLUGIN_API setKnobMode(KnobMode mode) override;
  tresult PLUGIN_API openHelp(TBool onlyCheck) override;
  tresult PLUGIN_API openAboutBox(TBool onlyCheck) override;

  // IUnitInfo (host's main thread)
  int32 PLUGIN_API getUnitCount() override;
  tresult PLUGIN_API getUnitInfo(int32 unitIndex, UnitInfo& info) override;
  int32 PLUGIN_API getProgramListCount() override;
  tresult PLUGIN_API getProgramListInfo(int32 listIndex, ProgramListInfo& info) override;
  tresult PLUGIN_API getProgramName(ProgramListID listId, int32 programIndex, String128 name) override;
  tresult PLUGIN_API getProgramInfo(ProgramListID listId, int32 programIndex, FIDString attributeId,
                                    String128 attributeValue) override;
  tresult PLUGIN_API hasProgramPitchNames(ProgramListID listId, int32 programIndex) override;
  tresult PLUGIN_API getProgramPitchName(ProgramListID listId, int32 programIndex, int16 midiPitch,
                                         String128 name) override;
  UnitID PLUGIN_API getSelectedUnit() override;
  tresult PLUGIN_API selectUnit(UnitID unitId) override;
  tresult PLUGIN_API getUnitByBus(MediaType type, BusDirection dir, int32 busIndex, int32 channel,
                                  UnitID& unitId) override;
  tresult PLUGIN_API setUnitProgramData(int32 listOrUnitId, int32 programIndex, IBStream* data) override;

  // The parameter object with this id, or null.
  Parameter* getParameterObject(ParamID id) const;
  // Takes ownership; a parameter whose id is already held is not added (returns null).
  Parameter* addParameter(std::unique_ptr<Parameter> parameter);
  void addUnit(const UnitInfo& unit);

protected:
  struct AudioBus
  {
    String128 name;
    SpeakerArrangement arrangement;
    BusType busType;
    uint32 flags;
    bool active;
  };

  void addAudioInput(const char8* name, SpeakerArrangement arrangement, BusType busType, uint32 flags);
  void addAudioOutput(const char8* name, SpeakerArrangement arrangement, BusType busType, uint32 flags);
  void removeAudioBusses();
  const std::vector<AudioBus>& AudioBuses(BusDirection dir) const { return dir == kInput ? mAudioInputs : mAudioOutputs; }

  FUnknown* mHostContext = nullptr;
  IComponentHandler* mComponentHandler = nullptr;
  ProcessSetup mProcessSetup{kRealtime, kSample32, 0, 0.0};

private:
  std::vector<AudioBus>* BusList(MediaType type, BusDirection dir);

  std::atomic<uint32> mRefCount{1};
  bool mInitialized = false;
  std::vector<AudioBus> mAudioInputs;
  std::vector<AudioBus> mAudioOutputs;
  std::vector<std::unique_ptr<Parameter>> mParameters;
  std::unordered_map<ParamID, size_t> mParameterIndex;
  std::vector<UnitInfo> mUnits;
  UnitID mSelectedUnit = kRootUnitId;
  KnobMode mKnobMode = kCircularMode;
};
} // namespace Vst
} // namespace Steinberg
