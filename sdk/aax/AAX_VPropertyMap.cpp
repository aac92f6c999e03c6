// AAX_VPropertyMap: forwards properties to the host, refusing stem formats the host's map
// interface is too old for.
#include "AAX_VPropertyMap.h"

#include "AAX_IACFInterfaces.h"

namespace {

bool IsStemFormatProperty(uint32_t property) {
  return property == AAX_eProperty_InputStemFormat || property == AAX_eProperty_OutputStemFormat;
}

}  // namespace

AAX_Result AAX_VPropertyMap::AddProperty(uint32_t property, AAX_CPropertyValue value) {
  if (!mHostMap) return AAX_ERROR_NULL_OBJECT;
  if (IsStemFormatProperty(property) && !mHostMap->NewerInterface() &&
      AAX_StemFormatNumber(static_cast<uint32_t>(value)) > AAX_kNewestStemFormatNumberOfFirstInterface)
    return AAX_ERROR_PROPERTY_UNDEFINED;
  return mHostMap->AddProperty(property, value);
}
