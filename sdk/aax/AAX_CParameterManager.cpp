// AAX_CParameterManager: ordered, ID-unique list of host parameters.
#include "AAX_CParameterManager.h"

#include <cstring>

void AAX_CParameterManager::Initialize(AAX_IACFAutomationDelegate* automationDelegate) {
  // Passing the same delegate again does nothing, which spares each parameter an unregister and a
  // re-register.
  if (automationDelegate == mAutomationDelegate) return;
  mAutomationDelegate = automationDelegate;
  // Each held parameter leaves the old delegate and registers with the new one.
  for (const auto& parameter : mParameters) parameter->SetAutomationDelegate(mAutomationDelegate);
}

void AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter) {
  // A null parameter, or one whose ID is already held, is destroyed here; the first parameter with
  // a given ID stays.
  if (!parameter || GetParameterByID(parameter->Identifier())) return;
  parameter->SetAutomationDelegate(mAutomationDelegate);
  mParameters.push_back(std::move(parameter));
}

AAX_IParameter* AAX_CParameterManager::GetParameter(int32_t index) const {
  // Negative indices and indices at or past the count give null.
  if (index < 0 || index >= NumParameters()) return nullptr;
  return mParameters[static_cast<size_t>(index)].get();
}

AAX_IParameter* AAX_CParameterManager::GetParameterByID(AAX_CParamID id) const {
  if (!id) return nullptr;
  for (const auto& parameter : mParameters)
    if (std::strcmp(parameter->Identifier(), id) == 0) return parameter.get();
  return nullptr;
}
