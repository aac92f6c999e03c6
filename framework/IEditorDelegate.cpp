// Parameter list, change announcements, editor-edit path and the editor's
// remembered size and state bytes.
#include "IEditorDelegate.h"

#include <algorithm>
#include <cmath>

namespace iplug
{

// Holds the plug-in's parameters and routes change announcements. An editor edit sets a parameter
// through SendParameterValueFromUI and then runs both change hooks, and OnParamReset runs the same
// pair for every index. Editor size lives in the remembered width, height and scale. Resize clamps
// to the limits from SetEditorSizeLimits before handing off to ResizeOpenEditor, and the state
// bytes carry the open editor's size or else the remembered one. The window calls here do nothing,
// so unless an editor layer overrides them IsEditorOpen is false and only the remembered values
// change.
IEditorDelegate::IEditorDelegate(int nParams)
  : mParams(static_cast<size_t>(std::max(nParams, 0)))
{
}

IEditorDelegate::~IEditorDelegate() = default;

IParam* IEditorDelegate::GetParam(int paramIdx)
{
  // Both overloads check the index against NParams, so a negative or too-large index yields
  // nullptr instead of indexing the vector; callers here test the result before using it.
  return paramIdx >= 0 && paramIdx < NParams() ? &mParams[static_cast<size_t>(paramIdx)] : nullptr;
}

const IParam* IEditorDelegate::GetParam(int paramIdx) const
{
  return paramIdx >= 0 && paramIdx < NParams() ? &mParams[static_cast<size_t>(paramIdx)] : nullptr;
}

void IEditorDelegate::OnParamChange(int paramIdx, ParameterChangeSource, int)
{
  OnParamChange(paramIdx);
}

void IEditorDelegate::OnParamChange(int) {}

void IEditorDelegate::OnParamChangeUI(int, ParameterChangeSource) {}

void IEditorDelegate::OnParamReset(ParameterChangeSource source)
{
  for (int i = 0; i < NParams(); ++i)
  {
    // Each parameter gets its processing hook before its editor hook, with -1 as the sample
    // offset, the same order as the editor-edit path.
    OnParamChange(i, source, -1);
    OnParamChangeUI(i, source);
  }
}

void IEditorDelegate::BeginInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::SendParameterValueFromUI(int paramIdx, double normalizedValue)
{
  IParam* param = GetParam(paramIdx);
  if (!param)
    return;
  // SetNormalized constrains to the step and range, so the hooks that follow see the stepped value
  // rather than the raw one.
  param->SetNormalized(normalizedValue);
  OnParamChange(paramIdx, kUI, -1);
  OnParamChangeUI(paramIdx, kUI);
}

void IEditorDelegate::EndInformHostOfParamChangeFromUI(int) {}

void IEditorDelegate::SendParamValueToEditor(int, double, bool) {}

void IEditorDelegate::SendCurrentParamValuesToEditor()
{
  // With no open editor there is nothing to show; this base's IsEditorOpen returns false, so the
  // loop runs only when an editor layer overrides it.
  if (!IsEditorOpen())
    return;
  for (int i = 0; i < NParams(); ++i)
    SendParamValueToEditor(i, mParams[static_cast<size_t>(i)].GetNormalized(), true);
}

void* IEditorDelegate::OpenWindow(void*)
{
  return nullptr;
}

void IEditorDelegate::CloseWindow() {}

bool IEditorDelegate::IsEditorOpen() const
{
  return false;
}

void IEditorDelegate::GetOpenEditorSize(int& width, int& height, float& scale) const
{
  // The base version reports the remembered size, so SerializeEditorState gets stored values
  // unless an editor layer overrides this.
  width = mRememberedWidth;
  height = mRememberedHeight;
  scale = mRememberedScale;
}

void IEditorDelegate::ResizeOpenEditor(int, int, float) {}

void IEditorDelegate::SetEditorSizeLimits(int minWidth, int maxWidth, int minHeight, int maxHeight)
{
  // Ordering each pair keeps each low limit no larger than its high one, which std::clamp
  // requires; limits given as 800 and 400 become 400 to 800.
  mMinWidth = std::min(minWidth, maxWidth);
  mMaxWidth = std::max(minWidth, maxWidth);
  mMinHeight = std::min(minHeight, maxHeight);
  mMaxHeight = std::max(minHeight, maxHeight);
}

int IEditorDelegate::ClampEditorWidth(int width) const
{
  return std::clamp(width, mMinWidth, mMaxWidth);
}

int IEditorDelegate::ClampEditorHeight(int height) const
{
  return std::clamp(height, mMinHeight, mMaxHeight);
}

float IEditorDelegate::ClampEditorScale(float scale)
{
  // NaN would pass through std::clamp unchanged, so it is mapped to 1.0 first; otherwise 3.0
  // becomes 2.0 and 0.25 becomes 0.5.
  if (std::isnan(scale))
    return 1.0f;
  return std::clamp(scale, kMinDrawScale, kMaxDrawScale);
}

void IEditorDelegate::Resize(int width, int height, float scale)
{
  if (IsEditorOpen())
    ResizeOpenEditor(ClampEditorWidth(width), ClampEditorHeight(height), ClampEditorScale(scale));
}

void IEditorDelegate::RememberEditorSize(int width, int height, float scale)
{
  mRememberedWidth = width;
  mRememberedHeight = height;
  mRememberedScale = scale;
}

void IEditorDelegate::ApplyRememberedEditorSize()
{
  // Zeros mean nothing was remembered, as after construction or a short state chunk, so the editor
  // keeps the size it opened with.
  if (mRememberedWidth != 0 && mRememberedHeight != 0 && mRememberedScale != 0.0f)
    Resize(mRememberedWidth, mRememberedHeight, mRememberedScale);
}

void IEditorDelegate::RememberOpenEditorSize()
{
  if (!IsEditorOpen())
    return;
  int width = 0;
  int height = 0;
  float scale = 0.0f;
  // Only an open editor's size is copied; with none open, the remembered values stay as they were.
  GetOpenEditorSize(width, height, scale);
  RememberEditorSize(width, height, scale);
}

bool IEditorDelegate::SerializeEditorState(IByteChunk& chunk) const
{
  int32_t width = mRememberedWidth;
  int32_t height = mRememberedHeight;
  float scale = mRememberedScale;
  if (IsEditorOpen())
  {
    int w = 0;
    int h = 0;
    GetOpenEditorSize(w, h, scale);
    width = w;
    height = h;
  }
  bool ok = chunk.Put(&width);
  // Put is evaluated before the && test, so every field is written even after an earlier failure,
  // keeping the three-field layout, and ok ends false if any write failed.
  ok = chunk.Put(&height) && ok;
  ok = chunk.Put(&scale) && ok;
  return ok;
}

int IEditorDelegate::UnserializeEditorState(const IByteChunk& chunk, int startPos)
{
  int32_t width = 0;
  int32_t height = 0;
  float scale = 0.0f;
  // Each Get starts where the previous one stopped, so the fields are read in the order they were
  // written: width, height, scale.
  int pos = chunk.Get(&width, startPos);
  pos = chunk.Get(&height, pos);
  pos = chunk.Get(&scale, pos);
  // A failed read has yielded 0, so a short chunk resizes no open editor and
  // leaves zeros remembered, which keep the default size at the next opening.
  if (!IsEditorOpen())
    RememberEditorSize(width, height, scale);
  else if (width != 0 && height != 0 && scale != 0.0f)
    Resize(width, height, scale);
  return pos;
}

} // namespace iplug
