// The framework's AAX editor object: opens the plug-in's editor (the same one every module
// shows) in the window the host hands it, and closes it when the host takes the window away.
// Host's main thread throughout.
#pragma once

#include "AAX_CEffectGUI.h"

namespace iplug
{

class IPlugAAX;

class AAX_CEffectGUI_IPLUG : public AAX_CEffectGUI
{
public:
  // The editor's size in pixels: the open editor's scaled size, else the plug-in's base size.
  AAX_Result GetViewSize(float* widthPixels, float* heightPixels) const override;

protected:
  ~AAX_CEffectGUI_IPLUG() override;

  // Finds the plug-in behind the parameter object the host handed over (none: no editor).
  void CreateViewContents() override;
  void CreateViewContainer() override;
  void DeleteViewContainer() override;

private:
  IPlugAAX* mPlug = nullptr;
};

} // namespace iplug
