// AAX_IEffectGUI and AAX_CEffectGUI: the editor object of one effect instance. The host makes it
// through the effect's editor procedure, hands it the instance's parameter object, then a native
// window to draw into (null takes the window away). Host's main thread throughout.
#pragma once

#include "AAX.h"
#include "CACFUnknown.h"

class AAX_IEffectParameters;

constexpr acfIID IID_IAAXEffectGUIV1 = {0x5e0a7c32, 0x41d3, 0x4b6e, {0x9a, 0x01, 0x54, 0x61, 0x72, 0x71, 0x47, 0x31}};

class AAX_IEffectGUI : public IACFUnknown {
 public:
  virtual AAX_Result Initialize(AAX_IEffectParameters* effectParameters) = 0;
  virtual AAX_Result SetViewContainer(void* nativeParent) = 0;
  virtual AAX_Result GetViewSize(float* widthPixels, float* heightPixels) const = 0;

 protected:
  ~AAX_IEffectGUI() = default;
};

class AAX_CEffectGUI : public AAX_IEffectGUI, public CACFUnknown {
 public:
  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  uint32_t AddRef() override { return InternalAddRef(); }
  uint32_t Release() override { return InternalRelease(); }

  // Keeps the parameter object (one reference) and builds the view contents.
  AAX_Result Initialize(AAX_IEffectParameters* effectParameters) override;
  AAX_Result SetViewContainer(void* nativeParent) override;
  AAX_Result GetViewSize(float* widthPixels, float* heightPixels) const override;  // 0 by 0 here

 protected:
  ~AAX_CEffectGUI() override;

  AAX_IEffectParameters* GetEffectParameters() const { return mEffectParameters; }
  void* ViewContainer() const { return mViewContainer; }

  virtual void CreateViewContents() {}
  virtual void CreateViewContainer() {}
  virtual void DeleteViewContainer() {}

 private:
  AAX_IEffectParameters* mEffectParameters = nullptr;
  void* mViewContainer = nullptr;
};
