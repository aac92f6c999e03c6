// AAX_CEffectParameters: initialisation and the parameter queries, answered from the manager.
#include "AAX_CEffectParameters.h"

#include <utility>

// Answers only the parameters interface identifier, handing out this object as an
// AAX_IEffectParameters; CACFUnknown's InternalQueryInterface does the matching.
ACFRESULT AAX_CEffectParameters::QueryInterface(const acfIID& iid, void** out) {
  return InternalQueryInterface(iid, IID_IAAXEffectParametersV1, static_cast<AAX_IEffectParameters*>(this), out);
}

AAX_Result AAX_CEffectParameters::Initialize(IACFUnknown* hostContext) {
  // Each wrapper holds a reference on the host context for as long as it lives. A context without
  // the queried interface leaves Get() null, and the dispatcher and the manager then receive null.
  AAX_VHostInterface<AAX_IACFController> controller(hostContext, IID_IAAXControllerV1);
  AAX_VHostInterface<AAX_IACFAutomationDelegate> automationDelegate(hostContext, IID_IAAXAutomationDelegateV1);
  // Both links are set before EffectInit runs, so a parameter that EffectInit adds gets the new
  // automation delegate straight from AddParameter.
  mPacketDispatcher.Initialize(controller.Get());
  mParameterManager.Initialize(automationDelegate.Get());
  // The interfaces of an earlier initialisation are let go only now, after the parameters have
  // moved to the new automation delegate.
  mController = std::move(controller);
  // The move assignments swap, so the previous wrappers end up in the two locals and give back
  // their context references when Initialize returns.
  mAutomationDelegate = std::move(automationDelegate);
  // Nothing raised in the effect's initialisation reaches the host.
  try {
    return EffectInit();
  } catch (...) {
    return AAX_ERROR_UNKNOWN_EXCEPTION;
  }
}

// Reports the count of parameters the manager holds, which includes any added in EffectInit.
AAX_Result AAX_CEffectParameters::GetNumberOfParameters(int32_t* count) const {
  if (!count) return AAX_ERROR_NULL_OBJECT;
  *count = mParameterManager.NumParameters();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetMasterBypassParameter(AAX_CString* id) const {
  if (!id) return AAX_ERROR_NULL_OBJECT;
  // Names the bypass parameter only when one with exactly that ID was added; otherwise the text is
  // set empty.
  id->Set(mParameterManager.GetParameterByID(kMasterBypassID) ? kMasterBypassID : "");
  return AAX_SUCCESS;
}

// The index is checked before the output pointer, so an index outside 0 to count minus 1 reports
// AAX_ERROR_INVALID_PARAMETER_ID even when id is null.
AAX_Result AAX_CEffectParameters::GetParameterIDFromIndex(int32_t index, AAX_CString* id) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameter(index);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!id) return AAX_ERROR_NULL_OBJECT;
  id->Set(parameter->Identifier());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterName(AAX_CParamID id, AAX_CString* name) const {
  // Like every lookup here, an unknown or null ID is reported before a null output is.
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!name) return AAX_ERROR_NULL_OBJECT;
  name->Set(parameter->Name());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!automatable) return AAX_ERROR_NULL_OBJECT;
  *automatable = parameter->Automatable();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!steps) return AAX_ERROR_NULL_OBJECT;
  *steps = static_cast<int32_t>(parameter->GetNumberOfSteps());
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!type) return AAX_ERROR_NULL_OBJECT;
  *type = parameter->GetType();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterNormalizedValue(AAX_CParamID id, double* value) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!value) return AAX_ERROR_NULL_OBJECT;
  *value = parameter->GetNormalizedValue();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectParameters::GetParameterValueString(AAX_CParamID id, AAX_CString* text) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!text) return AAX_ERROR_NULL_OBJECT;
  // A display delegate that cannot produce text turns into AAX_ERROR_INVALID_STRING_CONVERSION.
  return parameter->GetValueString(text) ? AAX_SUCCESS : AAX_ERROR_INVALID_STRING_CONVERSION;
}

AAX_Result AAX_CEffectParameters::GetParameterStringFromValue(AAX_CParamID id, double normalizedValue,
                                                              AAX_CString* text) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!text) return AAX_ERROR_NULL_OBJECT;
  return parameter->GetNormalizedValueString(normalizedValue, text) ? AAX_SUCCESS
                                                                    : AAX_ERROR_INVALID_STRING_CONVERSION;
}

// The text is read by the parameter's display delegate and then mapped through its taper. For an
// AAX_CParameter, *normalizedValue is written even when the text is not understood.
AAX_Result AAX_CEffectParameters::GetParameterValueFromString(AAX_CParamID id, const AAX_CString& text,
                                                              double* normalizedValue) const {
  const AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  if (!normalizedValue) return AAX_ERROR_NULL_OBJECT;
  return parameter->GetNormalizedValueFromString(text, normalizedValue) ? AAX_SUCCESS
                                                                        : AAX_ERROR_INVALID_STRING_CONVERSION;
}

// There is no output pointer to check. With an automation delegate, an AAX_CParameter only posts
// requests, so an immediate GetParameterNormalizedValue can still return the old value.
AAX_Result AAX_CEffectParameters::SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue) {
  AAX_IParameter* parameter = mParameterManager.GetParameterByID(id);
  if (!parameter) return AAX_ERROR_INVALID_PARAMETER_ID;
  return parameter->SetNormalizedValue(normalizedValue) ? AAX_SUCCESS : AAX_ERROR_INVALID_ARGUMENT;
}

AAX_Result AAX_CEffectParameters::GetNumberOfChanges(int32_t* changes) const {
  if (!changes) return AAX_ERROR_NULL_OBJECT;
  // A single atomic load, so a count changed on another thread is read whole.
  const int32_t counted = mNumPlugInChanges.load();
  if (counted >= 0) *changes = counted;
  return AAX_SUCCESS;
}

// Posts a packet only when a parameter changed since the last dispatch; otherwise it returns
// AAX_SUCCESS without posting.
AAX_Result AAX_CEffectParameters::GenerateCoefficients() { return mPacketDispatcher.Dispatch(); }
