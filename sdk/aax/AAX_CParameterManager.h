// AAX_CParameterManager: the host parameters of one effect instance, in the order they were
// added. It owns them and gives each the host's automation delegate. Called on the host's threads;
// parameters are added only during initialisation.
#pragma once

#include <memory>
#include <vector>

#include "AAX_IParameter.h"

class AAX_CParameterManager {
 public:
  // The host's automation delegate (null: none), for the parameters held and those added later.
  void Initialize(AAX_IACFAutomationDelegate* automationDelegate);

  // Takes the parameter; one whose ID the manager already holds is dropped.
  void AddParameter(std::unique_ptr<AAX_IParameter> parameter);

  int32_t NumParameters() const { return static_cast<int32_t>(mParameters.size()); }
  AAX_IParameter* GetParameter(int32_t index) const;
  AAX_IParameter* GetParameterByID(AAX_CParamID id) const;

 private:
  AAX_IACFAutomationDelegate* mAutomationDelegate = nullptr;
  std::vector<std::unique_ptr<AAX_IParameter>> mParameters;
};
