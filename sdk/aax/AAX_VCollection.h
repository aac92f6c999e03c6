// AAX_VCollection: the module's wrapper of a host description collection. It owns every effect
// descriptor it hands out; all of them go when the wrapper goes. Called on the registering thread.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IACFInterfaces.h"
#include "AAX_VEffectDescriptor.h"

class AAX_VCollection {
 public:
  explicit AAX_VCollection(AAX_IACFCollection* hostCollection) : mHost(hostCollection) {}
  AAX_VCollection(const AAX_VCollection&) = delete;
  AAX_VCollection& operator=(const AAX_VCollection&) = delete;

  // A new effect descriptor, or null when the host gives none.
  AAX_VEffectDescriptor* NewDescriptor();

  // Each answers AAX_ERROR_NULL_OBJECT when the wrapper holds no host collection.
  AAX_Result AddEffect(const char* effectID, AAX_VEffectDescriptor* effect);
  AAX_Result SetManufacturerName(const char* name);
  AAX_Result AddPackageName(const char* name);
  AAX_Result SetPackageVersion(uint32_t version);

 private:
  AAX_IACFCollection* mHost;
  std::vector<std::unique_ptr<AAX_VEffectDescriptor>> mEffects;
};
