// The VST3 controller's parameter objects of the framework: one per framework parameter
// (ParamID = the parameter's index, conversions through the framework parameter), and the
// host bypass parameter of effects (ParamID kVst3BypassParamId, a two-entry list "off", "on").
// Used on the host's main thread and the editor's thread.
#pragma once

#include "IParam.h"
#include "Parameter.h"

namespace iplug
{
// ParamID of the host bypass parameter: above every framework parameter index.
inline constexpr Steinberg::Vst::ParamID kVst3BypassParamId = 65536;

class IPlugVST3Parameter : public Steinberg::Vst::Parameter
{
public:
  // The record follows from the framework parameter: title = name, units = label, stepCount =
  // max - min (0 for a continuous parameter), default normalised, automatable unless marked
  // otherwise, a list for an enumerated parameter.
  IPlugVST3Parameter(IParam& param, Steinberg::Vst::ParamID id, Steinberg::Vst::UnitID unitId);

  // "%d" of the constrained plain value (the step number for a stepped parameter).
  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  // Converts the text to the system's 8-bit code page, reads a decimal number (text that is
  // not one reads as 0), constrains and normalises it. Always succeeds.
  bool fromString(const Steinberg::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
  static Steinberg::Vst::ParameterInfo MakeInfo(const IParam& param, Steinberg::Vst::ParamID id,
                                               Steinberg::Vst::UnitID unitId);

  IParam& mParam;
};

class IPlugVST3BypassParameter : public Steinberg::Vst::Parameter
{
public:
  IPlugVST3BypassParameter();

  // The list entry of toPlain: "off" for every value below 0.5 (negative ones and one
  // that is not a number included), "on" from 0.5.
  void toString(Steinberg::Vst::ParamValue valueNormalized, Steinberg::Vst::String128 string) const override;
  // Exactly "off" (0.0) or "on" (1.0); any other text is refused.
  bool fromString(const Steinberg::TChar* string, Steinberg::Vst::ParamValue& valueNormalized) const override;
  // min(int(2 v), 1), truncated toward zero, so a value of -0.5 or below gives a negative
  // plain value. 2 v is clamped to the int range first; a value that is not a number gives 0.
  Steinberg::Vst::ParamValue toPlain(Steinberg::Vst::ParamValue valueNormalized) const override;
  // The plain value divided by the step count (1), unclamped.
  Steinberg::Vst::ParamValue toNormalized(Steinberg::Vst::ParamValue plainValue) const override;

private:
  static constexpr const char* kEntries[2] = {"off", "on"};
};
} // namespace iplug
