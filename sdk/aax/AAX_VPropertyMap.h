// AAX_VPropertyMap: the module's wrapper of a host property map.
// Called on the thread that registers the module.
#pragma once

#include "AAX.h"

class AAX_IACFPropertyMap;

class AAX_VPropertyMap {
 public:
  explicit AAX_VPropertyMap(AAX_IACFPropertyMap* hostMap) : mHostMap(hostMap) {}
  AAX_VPropertyMap(const AAX_VPropertyMap&) = delete;
  AAX_VPropertyMap& operator=(const AAX_VPropertyMap&) = delete;

  // A stem format newer than the map's interface knows (format number above 12 as an input or
  // output stem format) is refused with AAX_ERROR_PROPERTY_UNDEFINED without asking the host.
  AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value);

  AAX_IACFPropertyMap* HostMap() const { return mHostMap; }

 private:
  AAX_IACFPropertyMap* mHostMap;
};
