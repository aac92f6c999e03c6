// The editor's controls: the base class and the five kinds this editor uses (a bitmap, a
// film-strip knob, a film-strip switch, the value bubble and the corner grip).
// Positions and sizes are unscaled editor pixels; values are normalised to [0, 1].
// Every method runs on the editor's thread.
#pragma once

#include <string>

#include "IGraphicsStructs.h"

namespace iplug::igraphics
{
class IGraphics;
class IGEditorDelegate;

inline constexpr int kNoParameter = -1;
inline constexpr int kNoTag = -1;

class IControl
{
public:
  explicit IControl(const IRECT& bounds, int paramIdx = kNoParameter);
  virtual ~IControl() = default;
  IControl(const IControl&) = delete;
  IControl& operator=(const IControl&) = delete;

  // Draws into the context's frame, within the context's current clip.
  virtual void Draw(IGraphics& g) = 0;

  virtual void OnMouseDown(float x, float y, const IMouseMod& mod);
  virtual void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  virtual void OnMouseUp(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOver(float x, float y, const IMouseMod& mod);
  virtual void OnMouseOut();
  // The context's layout size changed.
  virtual void OnResize() {}

  // Called by the context when it takes the control over.
  void OnAttached(IGraphics& ui, int tag, const char* group);

  const IRECT& GetRECT() const { return mRECT; }
  int GetParamIdx() const { return mParamIdx; }
  double GetValue() const { return mValue; }
  // Shows a value that the framework sends (a host change, a state restore, a Link copy);
  // informs nobody.
  void SetValueFromDelegate(double normalizedValue);
  int GetTag() const { return mTag; }
  const std::string& GetGroup() const { return mGroup; }
  bool IsHidden() const { return mHidden; }
  void Hide(bool hide);
  bool GetIgnoreMouse() const { return mIgnoreMouse; }
  bool GetMouseIsOver() const { return mMouseIsOver; }
  void SetDirty();
  IGraphics* GetUI() const { return mUI; }

protected:
  IGEditorDelegate* GetDelegate() const;
  // An edit by the user, inside a gesture: the parameter takes the value (to its nearest
  // step) through the editor delegate, which informs the host and runs the change hooks;
  // the control then shows the value the parameter took. Nothing is sent when the step does
  // not change.
  void SetValueFromUserInput(double normalizedValue);
  void BeginGesture();
  void EndGesture();

  IRECT mRECT;
  int mParamIdx;
  double mValue = 0.0;
  bool mIgnoreMouse = false;
  bool mMouseIsOver = false;

private:
  IGraphics* mUI = nullptr;
  int mTag = kNoTag;
  std::string mGroup;
  bool mHidden = false;
};

// Draws one frame of a bitmap at (x, y): frame int(v * (frames - 1) + 0.5) for value v.
// Without a parameter it ignores the mouse (the background is one).
class IBitmapControl : public IControl
{
public:
  IBitmapControl(float x, float y, const IBitmap& bitmap, int paramIdx = kNoParameter);
  void Draw(IGraphics& g) override;
  // The frame shown for a normalised value.
  int FrameForValue(double normalizedValue) const;
  const IBitmap& GetBitmap() const { return mBitmap; }

protected:
  IBitmap mBitmap;
};

// A film-strip knob: a drag along its direction over `gearing` times its size sweeps the
// whole range; dragging up (or right) raises the value.
class IBKnobControl : public IBitmapControl
{
public:
  IBKnobControl(float x, float y, const IBitmap& bitmap, int paramIdx, EDirection direction = EDirection::Vertical,
                double gearing = 4.0);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  EDirection GetDirection() const { return mDirection; }
  double GetGearing() const { return mGearing; }

private:
  EDirection mDirection;
  double mGearing;
  double mDragValue = 0.0; // normalised, unrounded, while dragging
  bool mDragging = false;
};

// A film-strip switch: a click moves it to its next frame, after the last back to the first;
// with two frames a click toggles it.
class IBSwitchControl : public IBitmapControl
{
public:
  IBSwitchControl(float x, float y, const IBitmap& bitmap, int paramIdx);
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
};

// The value bubble: a text box the framework can show next to a control while it is edited.
// Nothing in this editor asks for it, so it stays hidden.
class IBubbleControl : public IControl
{
public:
  explicit IBubbleControl(const IText& text = kDefaultText);
  void Draw(IGraphics&) override {}
  const IText& GetText() const { return mText; }

private:
  IText mText;
};

// The grip in the bottom-right corner. In scale mode dragging it changes the draw scale
// (within the editor delegate's limits) while the layout keeps its size; in size mode it
// changes the layout size instead.
class ICornerResizerControl : public IControl
{
public:
  ICornerResizerControl(const IRECT& graphicsBounds, float size, EUIResizerMode mode, const IColor& color,
                        const IColor& mouseOverColor, const IColor& dragColor);
  void Draw(IGraphics& g) override;
  void OnMouseDown(float x, float y, const IMouseMod& mod) override;
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod) override;
  void OnMouseUp(float x, float y, const IMouseMod& mod) override;
  void OnResize() override;
  // The colour for the current state: dragging, under the mouse, or neither.
  const IColor& CurrentColor() const;
  bool IsDragging() const { return mDragging; }
  EUIResizerMode GetMode() const { return mMode; }
  float GetSize() const { return mSize; }

private:
  float mSize;
  EUIResizerMode mMode;
  IColor mColor;
  IColor mMouseOverColor;
  IColor mDragColor;
  bool mDragging = false;
  float mDownX = 0.f; // window pixels at the press
  float mDownY = 0.f;
  float mDownScale = 1.f;
  int mDownWidth = 0;
  int mDownHeight = 0;
};
} // namespace iplug::igraphics
