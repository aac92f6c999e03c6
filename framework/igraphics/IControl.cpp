// The controls' behaviour: values, gestures towards the editor delegate, the film-strip frame
// rule, knob drag maths, switch clicks and the corner grip.
#include "IControl.h"

#include <algorithm>
#include <cmath>

#include "IGEditorDelegate.h"
#include "IGraphics.h"

namespace iplug::igraphics
{
IControl::IControl(const IRECT& bounds, int paramIdx) : mRECT(bounds), mParamIdx(paramIdx) {}

void IControl::OnMouseDown(float, float, const IMouseMod&) {}
void IControl::OnMouseDrag(float, float, float, float, const IMouseMod&) {}
void IControl::OnMouseUp(float, float, const IMouseMod&) {}

// The mouse-over state, and the redraw, change only on entry, not on every move.
void IControl::OnMouseOver(float, float, const IMouseMod&)
{
  if (!mMouseIsOver)
  {
    mMouseIsOver = true;
    SetDirty();
  }
}

void IControl::OnMouseOut()
{
  if (mMouseIsOver)
  {
    mMouseIsOver = false;
    SetDirty();
  }
}

void IControl::OnAttached(IGraphics& ui, int tag, const char* group)
{
  // When the control's parameter index finds a parameter, the control starts from that parameter's
  // value. Otherwise it keeps its own value.
  mUI = &ui;
  mTag = tag;
  mGroup = group ? group : "";
  if (const IParam* param = ui.GetDelegate().GetParam(mParamIdx))
    mValue = param->GetNormalized();
  SetDirty();
}

void IControl::SetValueFromDelegate(double normalizedValue)
{
  // The value is clamped to [0, 1]. The control redraws only when the clamped value differs.
  const double v = std::clamp(normalizedValue, 0.0, 1.0);
  if (v != mValue)
  {
    mValue = v;
    SetDirty();
  }
}

void IControl::Hide(bool hide)
{
  if (hide != mHidden)
  {
    mHidden = hide;
    SetDirty();
  }
}

void IControl::SetDirty()
{
  // A control that is not yet attached has no context, so nothing is marked.
  if (mUI)
    mUI->SetDirty(mRECT);
}

IGEditorDelegate* IControl::GetDelegate() const
{
  return mUI ? &mUI->GetDelegate() : nullptr;
}

void IControl::SetValueFromUserInput(double normalizedValue)
{
  IGEditorDelegate* dlg = GetDelegate();
  const IParam* param = dlg ? dlg->GetParam(mParamIdx) : nullptr;
  if (!param)
    return;
  // The round trip through the parameter's own value snaps the input to what the parameter can
  // hold, so repeated drags within one step compare equal.
  const double v = param->ToNormalized(param->FromNormalized(std::clamp(normalizedValue, 0.0, 1.0)));
  // Nothing is sent only when both the parameter and the control already hold the snapped value.
  if (v == param->GetNormalized() && v == mValue)
    return;
  dlg->SendParameterValueFromUI(mParamIdx, v);
  // The control then shows the value the parameter actually took, not the one that was asked for.
  SetValueFromDelegate(param->GetNormalized());
}

void IControl::BeginGesture()
{
  if (IGEditorDelegate* dlg = GetDelegate())
    dlg->BeginInformHostOfParamChangeFromUI(mParamIdx);
}

void IControl::EndGesture()
{
  if (IGEditorDelegate* dlg = GetDelegate())
    dlg->EndInformHostOfParamChangeFromUI(mParamIdx);
}

// ---- IBitmapControl ----

IBitmapControl::IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : IControl({x, y, x + static_cast<float>(bitmap.FW()), y + static_cast<float>(bitmap.FH())}, paramIdx), mBitmap(bitmap)
{
  mIgnoreMouse = paramIdx == kNoParameter;
}

int IBitmapControl::FrameForValue(double normalizedValue) const
{
  const int frames = mBitmap.N();
  if (frames <= 1)
    return 0;
  // Rounding to the nearest frame: with 16 frames, v = 0.5 gives 0.5 * 15 + 0.5 = 8, so frame 8.
  // The clamp keeps values outside [0, 1] on the first or last frame.
  return std::clamp(static_cast<int>(normalizedValue * (frames - 1) + 0.5), 0, frames - 1);
}

void IBitmapControl::Draw(IGraphics& g)
{
  g.DrawBitmap(mBitmap, mRECT, FrameForValue(mValue));
}

// ---- IBKnobControl ----

IBKnobControl::IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction, double gearing)
  : IBitmapControl(x, y, bitmap, paramIdx), mDirection(direction), mGearing(gearing > 0.0 ? gearing : 4.0)
{
}

void IBKnobControl::OnMouseDown(float, float, const IMouseMod&)
{
  mDragging = true;
  // The drag works on its own unrounded value, so small moves add up even while the parameter
  // stays on one step.
  mDragValue = mValue;
  BeginGesture();
}

void IBKnobControl::OnMouseDrag(float, float, float dX, float dY, const IMouseMod&)
{
  if (!mDragging)
    return;
  // One sweep of the range takes `gearing` times the knob's height (or width); up is more.
  const double span = (mDirection == EDirection::Vertical ? mRECT.H() : mRECT.W()) * mGearing;
  // A zero-sized or NaN span would divide by zero or spread NaN, so the drag is ignored.
  if (!(span > 0.0))
    return;
  // Screen y grows downward, so a move up (negative dY) raises the value.
  const double delta = mDirection == EDirection::Vertical ? -dY : dX;
  // For a 50-pixel-high knob with gearing 4 the span is 200, so a move 20 pixels up adds 0.1.
  mDragValue = std::clamp(mDragValue + delta / span, 0.0, 1.0);
  SetValueFromUserInput(mDragValue);
}

void IBKnobControl::OnMouseUp(float, float, const IMouseMod&)
{
  if (!mDragging)
    return;
  mDragging = false;
  EndGesture();
}

// ---- IBSwitchControl ----

IBSwitchControl::IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx)
  : IBitmapControl(x, y, bitmap, paramIdx)
{
}

void IBSwitchControl::OnMouseDown(float, float, const IMouseMod&)
{
  // At least two frames are assumed, so a bitmap with one frame or none still toggles between 0
  // and 1. With 3 frames, frame 1 goes to frame 2 (value 1.0) and frame 2 wraps to frame 0 (value
  // 0.0).
  const int frames = std::max(mBitmap.N(), 2);
  const int next = (FrameForValue(mValue) + 1) % frames;
  // The single edit is wrapped in its own gesture, so the host sees one complete change per click.
  BeginGesture();
  SetValueFromUserInput(static_cast<double>(next) / (frames - 1));
  EndGesture();
}

// ---- IBubbleControl ----

IBubbleControl::IBubbleControl(const IText& text) : IControl({}), mText(text)
{
  mIgnoreMouse = true;
}

// ---- ICornerResizerControl ----

ICornerResizerControl::ICornerResizerControl(const IRECT& graphicsBounds, float size, EUIResizerMode mode,
                                             const IColor& color, const IColor& mouseOverColor, const IColor& dragColor)
  : IControl({graphicsBounds.R - size, graphicsBounds.B - size, graphicsBounds.R, graphicsBounds.B}), mSize(size),
    mMode(mode), mColor(color), mMouseOverColor(mouseOverColor), mDragColor(dragColor)
{
}

const IColor& ICornerResizerControl::CurrentColor() const
{
  // Dragging takes priority over mouse-over.
  return mDragging ? mDragColor : (mMouseIsOver ? mMouseOverColor : mColor);
}

void ICornerResizerControl::Draw(IGraphics& g)
{
  // A right triangle filling the lower-right half of the grip.
  const float xs[3] = {mRECT.R, mRECT.R, mRECT.L};
  const float ys[3] = {mRECT.T, mRECT.B, mRECT.B};
  g.FillTriangle(xs, ys, CurrentColor());
}

void ICornerResizerControl::OnMouseDown(float x, float y, const IMouseMod&)
{
  IGraphics* ui = GetUI();
  if (!ui)
    return;
  mDragging = true;
  // The draw scale, the pointer in window pixels and the layout size are stored at the press; each
  // drag scales from them rather than from the last step.
  mDownScale = ui->GetDrawScale();
  mDownX = x * ui->GetTotalScale();
  mDownY = y * ui->GetTotalScale();
  mDownWidth = ui->Width();
  mDownHeight = ui->Height();
  SetDirty();
}

void ICornerResizerControl::OnMouseDrag(float x, float y, float, float, const IMouseMod&)
{
  IGraphics* ui = GetUI();
  // A press at x or y of 0 would make the ratios below divide by zero.
  if (!mDragging || !ui || !(mDownX > 0.f) || !(mDownY > 0.f))
    return;
  // The pointer's position in window pixels against where the press began.
  const float rx = x * ui->GetTotalScale() / mDownX;
  // Pressing at (100, 80) window pixels and dragging to (150, 120) gives rx = ry = 1.5. Scale mode
  // multiplies the stored scale by the smaller ratio, while size mode multiplies each stored
  // dimension by its own ratio, rounded.
  const float ry = y * ui->GetTotalScale() / mDownY;
  if (mMode == EUIResizerMode::Scale)
    ui->GetDelegate().Resize(mDownWidth, mDownHeight, mDownScale * std::min(rx, ry));
  else
    ui->GetDelegate().Resize(static_cast<int>(std::lround(mDownWidth * rx)), static_cast<int>(std::lround(mDownHeight * ry)),
                             ui->GetDrawScale());
}

void ICornerResizerControl::OnMouseUp(float, float, const IMouseMod&)
{
  mDragging = false;
  SetDirty();
}

void ICornerResizerControl::OnResize()
{
  if (IGraphics* ui = GetUI())
  {
    const IRECT b = ui->GetBounds();
    // The grip is re-anchored to the new bottom-right corner of the context's bounds, keeping its
    // size.
    mRECT = {b.R - mSize, b.B - mSize, b.R, b.B};
  }
}
} // namespace iplug::igraphics
