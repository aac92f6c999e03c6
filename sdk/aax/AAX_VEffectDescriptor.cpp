// AAX_VEffectDescriptor: forwards each declaration to the host's effect descriptor.
#include "AAX_VEffectDescriptor.h"

// Component wrappers are owned by mComponents and stay valid while this effect descriptor does.
// The collection owns the effect descriptor, so they go when the collection goes.
AAX_VComponentDescriptor* AAX_VEffectDescriptor::NewComponentDescriptor() {
  AAX_IACFComponentDescriptor* hostComponent = mHost ? mHost->NewComponentDescriptor() : nullptr;
  if (!hostComponent) return nullptr;
  mComponents.push_back(std::make_unique<AAX_VComponentDescriptor>(hostComponent));
  return mComponents.back().get();
}

// The host's own component descriptor is passed, taken out of the wrapper. A null component
// reaches the host as null.
AAX_Result AAX_VEffectDescriptor::AddComponent(AAX_VComponentDescriptor* component) {
  if (!mHost) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddComponent(component ? component->HostDescriptor() : nullptr);
}

AAX_Result AAX_VEffectDescriptor::AddName(const char* name) {
  return mHost ? mHost->AddName(name) : AAX_ERROR_NULL_OBJECT;
}

// The category bits are forwarded whole. Any combining of categories is left to the caller and
// host.
AAX_Result AAX_VEffectDescriptor::AddCategory(uint32_t categoryBits) {
  return mHost ? mHost->AddCategory(categoryBits) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VEffectDescriptor::AddProcPointer(AAX_ProcPtr proc, int32_t procID) {
  return mHost ? mHost->AddProcPointer(proc, procID) : AAX_ERROR_NULL_OBJECT;
}
