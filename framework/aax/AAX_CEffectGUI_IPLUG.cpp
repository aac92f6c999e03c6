// The framework's AAX editor object: the host's window to the plug-in's editor.
#include "AAX_CEffectGUI_IPLUG.h"

#include "IPlugAAX.h"

namespace iplug
{

AAX_CEffectGUI_IPLUG::~AAX_CEffectGUI_IPLUG()
{
  // Closes an editor that is still open when the object is destroyed before the host has deleted
  // the container.
  if (ViewContainer())
    DeleteViewContainer();
}

void AAX_CEffectGUI_IPLUG::CreateViewContents()
{
  // Null when the parameter object is not an IPlugAAX. Every later call then does nothing, and the
  // reported size stays 0 by 0.
  mPlug = dynamic_cast<IPlugAAX*>(GetEffectParameters());
}

void AAX_CEffectGUI_IPLUG::CreateViewContainer()
{
  if (mPlug && mPlug->HasUI())
    mPlug->OpenWindow(ViewContainer());
}

void AAX_CEffectGUI_IPLUG::DeleteViewContainer()
{
  if (mPlug && mPlug->IsEditorOpen())
    mPlug->CloseWindow();
}

AAX_Result AAX_CEffectGUI_IPLUG::GetViewSize(float* widthPixels, float* heightPixels) const
{
  if (!widthPixels || !heightPixels)
    return AAX_ERROR_NULL_OBJECT;
  *widthPixels = 0.0f;
  *heightPixels = 0.0f;
  if (!mPlug)
    return AAX_SUCCESS;
  int width = mPlug->GetDefaultEditorWidth();
  int height = mPlug->GetDefaultEditorHeight();
  float scale = 1.0f;
  // An open editor reports its current size and scale: 400 by 300 at scale 1.5 gives 600 by 450.
  if (mPlug->IsEditorOpen())
    mPlug->GetOpenEditorSize(width, height, scale);
  *widthPixels = static_cast<float>(width) * scale;
  *heightPixels = static_cast<float>(height) * scale;
  return AAX_SUCCESS;
}

} // namespace iplug
