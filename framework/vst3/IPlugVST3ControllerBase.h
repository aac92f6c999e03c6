// The controller side of the framework's VST3 layer: registers the host parameters (the bypass
// parameter of effects, the root unit, one parameter object per framework parameter with one
// unit per parameter group), applies host edits to the framework parameters, and brings the
// parameter objects in line after a state restore. Host's main thread.
#pragma once

#include "IPlugAPIBase.h"
#include "IPlugVST3Parameter.h"
#include "SingleComponentEffect.h"

namespace iplug
{
class IPlugVST3ControllerBase
{
public:
  // Creates the parameter objects and units of `plug` in `controller`, in this order: the
  // bypass parameter (effects only), the root unit, then one object per framework parameter
  // (ParamID = index).
  void RegisterParameters(Steinberg::Vst::SingleComponentEffect& controller, IPlugAPIBase& plug);
  // Forgets the bypass parameter object (the controller has dropped its objects).
  void UnregisterParameters() { mBypassParameter = nullptr; }

  // A host edit that the parameter object `id` has taken: a framework parameter takes the
  // plain value, the editor hook and the editor's controls follow. The plug-in's OnParamChange
  // is not called: the processing side learns of the change through the host's audio call.
  void SetFrameworkParamFromHost(IPlugAPIBase& plug, Steinberg::Vst::ParamID id,
                                 Steinberg::Vst::ParamValue valueNormalized);

  // After a state restore: each framework parameter's object takes its normalised value, the
  // bypass object the restored flag (clamped to [0, 1]).
  void UpdateParametersAfterRestore(Steinberg::Vst::SingleComponentEffect& controller, IPlugAPIBase& plug,
                                    Steinberg::int32 bypassFlag);

private:
  IPlugVST3BypassParameter* mBypassParameter = nullptr;
};
} // namespace iplug
