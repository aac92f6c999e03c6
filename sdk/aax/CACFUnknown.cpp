// CACFUnknown: atomic reference count per object and a module-wide count of live objects.
#include "CACFUnknown.h"

namespace {

// Counts CACFUnknown objects constructed and not yet destroyed anywhere in the module.
std::atomic<int32_t> gActiveObjects{0};

}  // namespace

CACFUnknown::CACFUnknown() { gActiveObjects.fetch_add(1); }

CACFUnknown::~CACFUnknown() { gActiveObjects.fetch_sub(1); }

int32_t CACFUnknown::ActiveObjects() { return gActiveObjects.load(); }

// fetch_add returns the old count, hence +1; for example, from 1 it answers 2.
uint32_t CACFUnknown::InternalAddRef() { return mReferences.fetch_add(1) + 1; }

uint32_t CACFUnknown::InternalRelease() {
  // fetch_sub answers the old count, so an old count of 1 gives 0 and the object deletes itself.
  // The result lives in a local, so nothing of the object is read after the delete.
  const uint32_t remaining = mReferences.fetch_sub(1) - 1;
  if (remaining == 0) delete this;
  return remaining;
}

ACFRESULT CACFUnknown::InternalQueryInterface(const acfIID& iid, const acfIID& ownIID, void* ownInterface,
                                              void** out) {
  if (!out) return ACF_E_INVALIDARG;
  *out = nullptr;
  // out is cleared first, so a refused query leaves null. IACFUnknown gets the same interface
  // pointer.
  if (!(iid == IID_IACFUnknown || iid == ownIID)) return ACF_E_NOINTERFACE;
  *out = ownInterface;
  // The added reference belongs to the caller, who gives it back through Release.
  InternalAddRef();
  return ACF_OK;
}
