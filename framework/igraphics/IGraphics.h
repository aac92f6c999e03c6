// The editor's drawing context: it owns the controls and the loaded images, lays them out in
// unscaled editor pixels, routes the mouse to the controls and composes the editor into one
// RGBA frame at the window's pixel scale (draw scale x screen scale). A platform layer derives
// from it to put that frame into a window; without one the context draws offscreen.
// Every method runs on the editor's thread.
#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "IControl.h"
#include "IGraphicsRaster.h"
#include "IGraphicsStructs.h"
#include "IPlugPlatform.h"

namespace iplug::igraphics
{
class IGEditorDelegate;

class IGraphics
{
public:
  // width, height: layout size in unscaled pixels; fps: display ticks per second;
  // scale: initial draw scale.
  IGraphics(IGEditorDelegate& dlg, int width, int height, int fps, float scale);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  // The module whose resources hold the images and fonts.
  HINSTANCE mModuleInstance = nullptr;

  // ---- Window (the platform layer overrides these) ----
  // Makes the window inside `parent` and lays the editor out; without a parent (or a platform
  // layer) it only lays out. Returns the platform window, or null.
  virtual void* OpenWindow(void* parent);
  virtual void CloseWindow() {}
  virtual bool SupportsMultiTouch() const { return false; }

  // ---- Layout ----
  void AttachCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                           const IColor& mouseOverColor, const IColor& dragColor, float size);
  void AttachBackground(const char* fileName);
  void EnableMouseOver(bool enable) { mEnableMouseOver = enable; }
  // Multi-touch is on only where the platform supports it.
  void EnableMultiTouch(bool enable) { mEnableMultiTouch = enable && SupportsMultiTouch(); }
  void AttachBubbleControl(const IText& text = kDefaultText);
  // Registers a TrueType font from the module's resources under `fontID`.
  bool LoadFont(const char* fontID, const char* fileName);
  // Finds the image among the module's resources, trying the target scale (0: the screen
  // scale rounded up), then 3, then 2 down to 1; decodes it once per context and name.
  IBitmap LoadBitmap(const char* name, int nStates = 1, bool framesAreHorizontal = false, int targetScale = 0);
  // Takes ownership and appends the control to the control list.
  IControl* AttachControl(IControl* control, int tag = kNoTag, const char* group = "");

  // ---- What the layout made ----
  int NControls() const { return static_cast<int>(mControls.size()); }
  IControl* GetControl(int index) const;
  ICornerResizerControl* GetCornerResizer() const { return mCornerResizer.get(); }
  IBubbleControl* GetBubbleControl() const { return mBubbleControl.get(); }
  bool MouseOverEnabled() const { return mEnableMouseOver; }
  bool MultiTouchEnabled() const { return mEnableMultiTouch; }
  bool GetLayoutOnResize() const { return mLayoutOnResize; }
  // The TrueType data registered under a font identifier; empty when none.
  std::span<const std::uint8_t> GetFont(const std::string& fontID) const;
  // The decoded images, one per name and scale.
  int NCachedBitmaps() const { return static_cast<int>(mBitmapCache.size()); }
  // Marks that the layout function has run on this context.
  bool IsLaidOut() const { return mLaidOut; }
  void SetLaidOut() { mLaidOut = true; }

  // ---- Size and scale ----
  int Width() const { return mWidth; }   // unscaled pixels
  int Height() const { return mHeight; } // unscaled pixels
  int FPS() const { return mFPS; }
  float GetDrawScale() const { return mDrawScale; }
  float GetScreenScale() const { return mScreenScale; }
  float GetTotalScale() const { return mDrawScale * mScreenScale; }
  int WindowWidth() const;  // device pixels
  int WindowHeight() const; // device pixels
  IRECT GetBounds() const { return {0.f, 0.f, static_cast<float>(mWidth), static_cast<float>(mHeight)}; }
  // New layout size and draw scale (already within limits). Controls keep their positions.
  void Resize(int width, int height, float drawScale);
  void SetScreenScale(float scale);

  // ---- Mouse, in unscaled pixels ----
  void OnMouseDown(float x, float y, const IMouseMod& mod);
  void OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod);
  void OnMouseUp(float x, float y, const IMouseMod& mod);
  void OnMouseOver(float x, float y, const IMouseMod& mod);
  void OnMouseOut();
  // True while the pointer is over the grip or drags it: the window shows a resize cursor.
  bool WantsResizeCursor() const;

  // ---- Values from the framework ----
  // Shows a normalised value on every control bound to the parameter.
  void SetControlValuesFromDelegate(int paramIdx, double normalizedValue);

  // ---- Drawing ----
  void SetAllControlsDirty();
  // Marks a rectangle (unscaled pixels) for redrawing.
  void SetDirty(const IRECT& bounds);
  bool IsDirty() const { return !mDirty.Empty(); }
  // Composes the dirty part of the frame; returns the part that was drawn (device pixels).
  PixelRect Draw();
  const RasterImage& GetFrame() const { return mFrame; }
  // Draws frame `frame` of a bitmap with its top-left corner at that of `bounds`.
  void DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame);
  // Fills a triangle given in unscaled pixels.
  void FillTriangle(const float (&xs)[3], const float (&ys)[3], const IColor& color);
  // Draws everything and writes the frame as a PNG file.
  bool WriteFramePng(const std::string& path);

  IGEditorDelegate& GetDelegate() const { return mDelegate; }

protected:
  // The window's pixel size changed (draw scale, screen scale or layout size).
  virtual void PlatformResize() {}

private:
  IControl* ControlAt(float x, float y) const;
  PixelRect ToPixels(const IRECT& r) const;
  void ForEachControl(const auto& fn) const;

  IGEditorDelegate& mDelegate;
  int mWidth;
  int mHeight;
  int mFPS;
  float mDrawScale;
  float mScreenScale = 1.f;
  bool mEnableMouseOver = false;
  bool mEnableMultiTouch = false;
  bool mLayoutOnResize = false;
  bool mLaidOut = false;

  std::vector<std::unique_ptr<IControl>> mControls;
  std::unique_ptr<ICornerResizerControl> mCornerResizer;
  std::unique_ptr<IBubbleControl> mBubbleControl;
  std::map<std::pair<std::string, int>, std::shared_ptr<const APIBitmap>> mBitmapCache; // by (resource name, scale)
  std::map<std::string, std::span<const std::uint8_t>> mFonts;

  IControl* mCapturedControl = nullptr;
  IControl* mMouseOverControl = nullptr;

  RasterImage mFrame;
  PixelRect mDirty; // device pixels still to draw
  PixelRect mClip;  // device pixels being drawn
};
} // namespace iplug::igraphics
