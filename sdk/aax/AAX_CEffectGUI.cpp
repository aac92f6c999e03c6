// AAX_CEffectGUI: keeps the parameter object and the host's window, and calls the editor's hooks.
#include "AAX_CEffectGUI.h"

#include "AAX_IEffectParameters.h"

// Drops the reference that Initialize took; a GUI that was never initialised releases nothing.
AAX_CEffectGUI::~AAX_CEffectGUI() {
  if (mEffectParameters) mEffectParameters->Release();
}

ACFRESULT AAX_CEffectGUI::QueryInterface(const acfIID& iid, void** out) {
  return InternalQueryInterface(iid, IID_IAAXEffectGUIV1, static_cast<AAX_IEffectGUI*>(this), out);
}

AAX_Result AAX_CEffectGUI::Initialize(AAX_IEffectParameters* effectParameters) {
  if (!effectParameters) return AAX_ERROR_NULL_OBJECT;
  // A second Initialize lets go of the earlier object before holding the new one, so the GUI keeps
  // one reference at a time.
  if (mEffectParameters) mEffectParameters->Release();
  mEffectParameters = effectParameters;
  mEffectParameters->AddRef();
  CreateViewContents();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::SetViewContainer(void* nativeParent) {
  // The previous container is torn down before the new one is stored; passing null only detaches.
  if (mViewContainer) DeleteViewContainer();
  mViewContainer = nativeParent;
  if (mViewContainer) CreateViewContainer();
  return AAX_SUCCESS;
}

AAX_Result AAX_CEffectGUI::GetViewSize(float* widthPixels, float* heightPixels) const {
  // Both sizes are always reported as zero.
  if (!widthPixels || !heightPixels) return AAX_ERROR_NULL_OBJECT;
  *widthPixels = 0.0f;
  *heightPixels = 0.0f;
  return AAX_SUCCESS;
}
