// AAX_VCollection: forwards each declaration to the host's description collection.
#include "AAX_VCollection.h"

// The new wrapper is owned by mEffects, so the returned pointer stays valid until this collection
// is destroyed and must not be deleted by the caller. With no host collection, or a null from the
// host, nothing is stored.
AAX_VEffectDescriptor* AAX_VCollection::NewDescriptor() {
  AAX_IACFEffectDescriptor* hostEffect = mHost ? mHost->NewDescriptor() : nullptr;
  if (!hostEffect) return nullptr;
  mEffects.push_back(std::make_unique<AAX_VEffectDescriptor>(hostEffect));
  return mEffects.back().get();
}

// The host receives its own descriptor taken out of the wrapper. A null effect reaches the host as
// a null descriptor, and the host's result comes back unchanged.
AAX_Result AAX_VCollection::AddEffect(const char* effectID, AAX_VEffectDescriptor* effect) {
  if (!mHost) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddEffect(effectID, effect ? effect->HostDescriptor() : nullptr);
}

AAX_Result AAX_VCollection::SetManufacturerName(const char* name) {
  return mHost ? mHost->SetManufacturerName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::AddPackageName(const char* name) {
  return mHost ? mHost->AddPackageName(name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VCollection::SetPackageVersion(uint32_t version) {
  return mHost ? mHost->SetPackageVersion(version) : AAX_ERROR_NULL_OBJECT;
}
