// AAX_CEffectParameters: the library's base of an effect's parameter object. It keeps the host's
// controller, the parameter manager, the packet dispatcher and the change counter, and answers the
// parameter queries from the manager; the effect adds its parameters in EffectInit.
#pragma once

#include <atomic>

#include "AAX_CPacketDispatcher.h"
#include "AAX_CParameterManager.h"
#include "AAX_IACFInterfaces.h"
#include "AAX_IEffectParameters.h"

class AAX_CEffectParameters : public AAX_IEffectParameters, public CACFUnknown {
 public:
  // The ID a master bypass parameter would carry for GetMasterBypassParameter to name it.
  static constexpr const char* kMasterBypassID = "MasterBypassID";

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }

  // Finds the host's controller and automation delegate through the host context, gives the
  // automation delegate to the parameter manager and runs EffectInit.
  AAX_Result Initialize(IACFUnknown* hostContext) override;

  AAX_Result GetNumberOfParameters(int32_t* count) const override;
  AAX_Result GetMasterBypassParameter(AAX_CString* id) const override;
  AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* id) const override;
  AAX_Result GetParameterName(AAX_CParamID id, AAX_CString* name) const override;
  AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const override;
  AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const override;
  AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const override;
  AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const override;
  AAX_Result GetParameterValueString(AAX_CParamID id, AAX_CString* text) const override;
  AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue, AAX_CString* text) const override;
  AAX_Result GetParameterValueFromString(AAX_CParamID id, const AAX_CString& text,
                                         double* normalizedValue) const override;

  // Finds the parameter (none: AAX_ERROR_INVALID_PARAMETER_ID) and takes its set path.
  // A value that the parameter cannot take (not a number, for an integer parameter) is refused
  // with AAX_ERROR_INVALID_ARGUMENT.
  AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue) override;

  AAX_Result GetNumberOfChanges(int32_t* changes) const override;
  AAX_Result GenerateCoefficients() override;

 protected:
  // Runs inside Initialize, after the controller and automation are in place.
  virtual AAX_Result EffectInit() { return AAX_SUCCESS; }

  AAX_IACFController* Controller() const { return mController.Get(); }

 private:
  // Declared first, so that the host's interfaces outlive the parameters registered with them.
  AAX_VHostInterface<AAX_IACFController> mController;
  AAX_VHostInterface<AAX_IACFAutomationDelegate> mAutomationDelegate;

 protected:
  AAX_CParameterManager mParameterManager;
  AAX_CPacketDispatcher mPacketDispatcher;
  std::atomic<int32_t> mNumPlugInChanges{0};
};
