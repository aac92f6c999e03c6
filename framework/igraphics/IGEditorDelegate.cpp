// The editor delegate of the graphics layer: the stored editor functions, and opening,
// closing, resizing and updating the editor's drawing context.
#include "igraphics/IGEditorDelegate.h"

#include "igraphics/IGraphics.h"

namespace iplug::igraphics
{

IGEditorDelegate::IGEditorDelegate(int nParams)
  : IEditorDelegate(nParams)
{
}

IGEditorDelegate::~IGEditorDelegate()
{
  // A context that is still alive when the delegate is destroyed gets its window closed first.
  if (mGraphics)
    mGraphics->CloseWindow();
}

void IGEditorDelegate::MakeEditorGraphics()
{
  if (mCreateGraphicsFunc)
    mGraphics.reset(mCreateGraphicsFunc());
}

void* IGEditorDelegate::OpenWindow(void* pParent)
{
  if (!mGraphics)
    MakeEditorGraphics();
  if (!mGraphics)
    return nullptr;
  // The remembered size is applied before the window opens, so the window opens at that size.
  ApplyRememberedEditorSize();
  return mGraphics->OpenWindow(pParent);
}

void IGEditorDelegate::CloseWindow()
{
  if (!mGraphics)
    return;
  // The size is stored before the context is destroyed, so the next OpenWindow can restore it.
  RememberOpenEditorSize();
  mGraphics->CloseWindow();
  mGraphics.reset();
}

bool IGEditorDelegate::IsEditorOpen() const
{
  return mGraphics != nullptr;
}

void IGEditorDelegate::GetOpenEditorSize(int& width, int& height, float& scale) const
{
  if (!mGraphics)
  {
    // With no context, the base class's answer is used instead.
    IEditorDelegate::GetOpenEditorSize(width, height, scale);
    return;
  }
  width = mGraphics->Width();
  height = mGraphics->Height();
  scale = mGraphics->GetDrawScale();
}

void IGEditorDelegate::ResizeOpenEditor(int width, int height, float scale)
{
  if (mGraphics)
    mGraphics->Resize(width, height, scale);
}

void IGEditorDelegate::SendParamValueToEditor(int paramIdx, double value, bool normalized)
{
  const IParam* param = GetParam(paramIdx);
  if (!mGraphics || !param)
    return;
  // A plain value is converted to normalised form before the controls of that parameter are
  // updated.
  mGraphics->SetControlValuesFromDelegate(paramIdx, normalized ? value : param->ToNormalized(value));
}

void IGEditorDelegate::LayoutUI(IGraphics* pGraphics)
{
  // Each context is laid out only once; later calls with the same context do nothing.
  if (!pGraphics || pGraphics->IsLaidOut())
    return;
  pGraphics->SetLaidOut();
  if (mLayoutEditorFunc)
    mLayoutEditorFunc(pGraphics);
}

} // namespace iplug::igraphics
