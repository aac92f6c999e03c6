// The edit controller interfaces (parameters, view, knob mode, MIDI mapping), the host's
// component handler and the parameter record; declared from the published VST3 binary layout.
#pragma once

#include <cstddef>

#include "vst3/IBStream.h"
#include "vst3/IPluginFactory.h"
#include "vst3/VstTypes.h"

namespace Steinberg
{
// Declared in Steinberg rather than Vst, matching the return type of createView.
class IPlugView;

namespace Vst
{
// One parameter as getParameterInfo reports it; flags combine ParameterFlags values, and a
// stepCount of 4 means five states.
struct ParameterInfo
{
  enum ParameterFlags : int32
  {
    kNoFlags = 0,
    kCanAutomate = 1 << 0,
    kIsReadOnly = 1 << 1,
    kIsWrapAround = 1 << 2,
    kIsList = 1 << 3,
    kIsHidden = 1 << 4,
    kIsProgramChange = 1 << 15,
    kIsBypass = 1 << 16
  };

  ParamID id;
  String128 title;
  String128 shortTitle;
  String128 units;
  int32 stepCount; // 0 continuous, 1 toggle, N: N + 1 states
  ParamValue defaultNormalizedValue;
  UnitID unitId;
  int32 flags;
};

// A 4-byte id comes first, then three 256-byte texts at 4, 260 and 516 that end at 772; stepCount
// fills 772 to 776, so the double needs no padding, and flags ends at 792.
static_assert(sizeof(ParameterInfo) == 792 && offsetof(ParameterInfo, title) == 4 &&
              offsetof(ParameterInfo, shortTitle) == 260 && offsetof(ParameterInfo, units) == 516 &&
              offsetof(ParameterInfo, stepCount) == 772 && offsetof(ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(ParameterInfo, unitId) == 784 && offsetof(ParameterInfo, flags) == 788);

// Bits for IComponentHandler::restartComponent, combinable: kParamValuesChanged | kLatencyChanged
// is 12.
enum RestartFlags : int32
{
  kReloadComponent = 1 << 0,
  kIoChanged = 1 << 1,
  kParamValuesChanged = 1 << 2,
  kLatencyChanged = 1 << 3,
  kParamTitlesChanged = 1 << 4
};

namespace ViewType
{
// The name to pass to createView for the plug-in's editor.
inline constexpr const char8* kEditor = "editor";
} // namespace ViewType

// The host's side of an edit gesture: beginEdit, any number of performEdit calls with normalised
// values, then endEdit for the same id.
class IComponentHandler : public FUnknown
{
public:
  virtual tresult PLUGIN_API beginEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API performEdit(ParamID id, ParamValue valueNormalized) = 0;
  virtual tresult PLUGIN_API endEdit(ParamID id) = 0;
  virtual tresult PLUGIN_API restartComponent(int32 flags) = 0;
  static constexpr Uid iid = Uid::FromWords(0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6);
};

// setComponentState gives the controller the component's saved state; parameters are listed by
// index from 0 to getParameterCount() - 1 and addressed afterwards by ParamID.
class IEditController : public IPluginBase
{
public:
  virtual tresult PLUGIN_API setComponentState(IBStream* state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  virtual int32 PLUGIN_API getParameterCount() = 0;
  virtual tresult PLUGIN_API getParameterInfo(int32 paramIndex, ParameterInfo& info) = 0;
  virtual tresult PLUGIN_API getParamStringByValue(ParamID id, ParamValue valueNormalized, String128 string) = 0;
  virtual tresult PLUGIN_API getParamValueByString(ParamID id, TChar* string, ParamValue& valueNormalized) = 0;
  virtual ParamValue PLUGIN_API normalizedParamToPlain(ParamID id, ParamValue valueNormalized) = 0;
  virtual ParamValue PLUGIN_API plainParamToNormalized(ParamID id, ParamValue plainValue) = 0;
  virtual ParamValue PLUGIN_API getParamNormalized(ParamID id) = 0;
  virtual tresult PLUGIN_API setParamNormalized(ParamID id, ParamValue value) = 0;
  virtual tresult PLUGIN_API setComponentHandler(IComponentHandler* handler) = 0;
  virtual IPlugView* PLUGIN_API createView(FIDString name) = 0;
  static constexpr Uid iid = Uid::FromWords(0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E);
};

// Values passed to setKnobMode.
enum KnobModes : int32
{
  kCircularMode = 0,
  kRelativCircularMode = 1,
  kLinearMode = 2
};

class IEditController2 : public FUnknown
{
public:
  virtual tresult PLUGIN_API setKnobMode(KnobMode mode) = 0;
  virtual tresult PLUGIN_API openHelp(TBool onlyCheck) = 0;
  virtual tresult PLUGIN_API openAboutBox(TBool onlyCheck) = 0;
  static constexpr Uid iid = Uid::FromWords(0x7F4EFE59, 0xF3204967, 0xAC27A3AE, 0xAFB63038);
};

// Maps a MIDI controller number on a bus and channel to the ParamID written to id.
class IMidiMapping : public FUnknown
{
public:
  virtual tresult PLUGIN_API getMidiControllerAssignment(int32 busIndex, int16 channel, CtrlNumber midiControllerNumber,
                                                         ParamID& id) = 0;
  static constexpr Uid iid = Uid::FromWords(0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5);
};
} // namespace Vst
} // namespace Steinberg
