// The drawing context: layout operations, the image lookup with scale variants and its
// per-context cache, fonts (stb_truetype), mouse routing, dirty tracking and composition.
#include "IGraphics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include <stb/stb_truetype.h>

#include "IGEditorDelegate.h"
#include "IGraphicsResources.h"

namespace iplug::igraphics
{
// Kept in unscaled pixels: the image's size divided by the scale it was found at, so a 200x100
// image found as @2x gives 100x50.
IBitmap::IBitmap(std::shared_ptr<const APIBitmap> bitmap, int nFrames, bool framesAreHorizontal)
  : mAPIBitmap(std::move(bitmap)), mN(std::max(nFrames, 0)), mFramesAreHorizontal(framesAreHorizontal)
{
  if (mAPIBitmap)
  {
    mW = mAPIBitmap->GetWidth() / mAPIBitmap->GetScale();
    mH = mAPIBitmap->GetHeight() / mAPIBitmap->GetScale();
  }
}

int IBitmap::GetScale() const
{
  return mAPIBitmap ? mAPIBitmap->GetScale() : 0;
}

IGraphics::IGraphics(IGEditorDelegate& dlg, int width, int height, int fps, float scale)
  : mDelegate(dlg), mWidth(width), mHeight(height), mFPS(fps), mDrawScale(scale)
{
}

IGraphics::~IGraphics() = default;

void* IGraphics::OpenWindow(void*)
{
  // Without a platform layer there is no window, so this only runs the delegate's layout on this
  // context and returns null.
  mDelegate.LayoutUI(this);
  return nullptr;
}

// ---- Layout ----

void IGraphics::AttachCornerResizer(EUIResizerMode mode, bool layoutOnResize, const IColor& color,
                                    const IColor& mouseOverColor, const IColor& dragColor, float size)
{
  mLayoutOnResize = layoutOnResize;
  // The grip stays outside the control list: ControlAt tests it before any control, and Draw takes
  // it after the list, so it sits on top.
  mCornerResizer = std::make_unique<ICornerResizerControl>(GetBounds(), size, mode, color, mouseOverColor, dragColor);
  mCornerResizer->OnAttached(*this, kNoTag, "");
}

void IGraphics::AttachBackground(const char* fileName)
{
  // The background goes first in the list so that every other control draws over it.
  auto background = std::make_unique<IBitmapControl>(0.f, 0.f, LoadBitmap(fileName, 1, false));
  background->OnAttached(*this, kNoTag, "");
  mControls.insert(mControls.begin(), std::move(background));
}

void IGraphics::AttachBubbleControl(const IText& text)
{
  mBubbleControl = std::make_unique<IBubbleControl>(text);
  mBubbleControl->OnAttached(*this, kNoTag, "");
  mBubbleControl->Hide(true);
}

bool IGraphics::LoadFont(const char* fontID, const char* fileName)
{
  if (fontID == nullptr || fileName == nullptr)
    return false;
  const auto data = FindModuleResource(mModuleInstance, "TTF", fileName);
  // Empty resources and data over INT32_MAX bytes are refused before the TrueType parser sees
  // them.
  if (data.empty() || data.size() > static_cast<std::size_t>(INT32_MAX))
    return false;
  const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
  stbtt_fontinfo info;
  // Only the first font in the data is checked, and the parsed info is discarded; a repeated font
  // ID replaces the earlier data.
  if (offset < 0 || stbtt_InitFont(&info, data.data(), offset) == 0)
    return false;
  mFonts[fontID] = data;
  return true;
}

std::span<const std::uint8_t> IGraphics::GetFont(const std::string& fontID) const
{
  const auto it = mFonts.find(fontID);
  return it == mFonts.end() ? std::span<const std::uint8_t>{} : it->second;
}

IBitmap IGraphics::LoadBitmap(const char* name, int nStates, bool framesAreHorizontal, int targetScale)
{
  if (name == nullptr)
    return {};
  const std::string fileName(name);
  // The name is split at its last dot: "knob.png" gives base "knob", extension ".png" and resource
  // type "PNG"; a name without a dot has an empty extension and type.
  const std::size_t dot = fileName.rfind('.');
  const std::string base = dot == std::string::npos ? fileName : fileName.substr(0, dot);
  const std::string ext = dot == std::string::npos ? std::string() : fileName.substr(dot);
  std::string type = ext.empty() ? std::string() : ext.substr(1);
  std::transform(type.begin(), type.end(), type.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });

  // A target of 0 or less follows the screen scale rounded up, never below 1, so a screen scale of
  // 1.5 tries @2x first.
  if (targetScale <= 0)
    targetScale = std::max(1, static_cast<int>(std::ceil(mScreenScale)));
  // The target first, then 3, then the scales below 3 from 2 down to 1, each once.
  std::vector<int> scales{targetScale};
  // With target 2 the order is 2, 3, 1; with target 4 it is 4, 3, 2, 1.
  for (int s : {3, 2, 1})
    if (s != targetScale)
      scales.push_back(s);

  for (int s : scales)
  {
    std::string resourceName = fileName;
    if (s != 1)
    {
      char buffer[512];
      std::snprintf(buffer, sizeof(buffer), "%s@%dx%s", base.c_str(), s, ext.c_str());
      resourceName = buffer;
    }
    std::string key = resourceName;
    // The cache key is the upper-cased name plus the scale, so names differing only in case share
    // one decoded image, while the resource lookup below keeps the name as given.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    if (const auto it = mBitmapCache.find({key, s}); it != mBitmapCache.end())
      return IBitmap(it->second, nStates, framesAreHorizontal);

    const auto data = FindModuleResource(mModuleInstance, type.c_str(), resourceName.c_str());
    // A missing or undecodable resource falls through to the next scale; a found one, even at a
    // fallback scale, ends the search.
    if (data.empty())
      continue;
    RasterImage image = DecodePng(data.data(), data.size());
    if (image.mWidth == 0)
      continue;
    // The image remembers the scale it was found at; IBitmap divides by it and DrawBitmap
    // resamples from it.
    auto bitmap = std::make_shared<const APIBitmap>(std::move(image), s);
    mBitmapCache[{key, s}] = bitmap;
    return IBitmap(bitmap, nStates, framesAreHorizontal);
  }
  return {};
}

IControl* IGraphics::AttachControl(IControl* control, int tag, const char* group)
{
  if (control == nullptr)
    return nullptr;
  mControls.emplace_back(control);
  control->OnAttached(*this, tag, group);
  return control;
}

IControl* IGraphics::GetControl(int index) const
{
  return index >= 0 && index < NControls() ? mControls[static_cast<std::size_t>(index)].get() : nullptr;
}

// ---- Size and scale ----

int IGraphics::WindowWidth() const
{
  // Device pixels: a 300-pixel layout at draw scale 1.5 and screen scale 1 is 450 pixels wide.
  return static_cast<int>(std::lround(mWidth * GetTotalScale()));
}

int IGraphics::WindowHeight() const
{
  return static_cast<int>(std::lround(mHeight * GetTotalScale()));
}

void IGraphics::Resize(int width, int height, float drawScale)
{
  // An unchanged size and scale does nothing, not even a platform resize.
  if (width == mWidth && height == mHeight && drawScale == mDrawScale)
    return;
  const bool sizeChanged = width != mWidth || height != mHeight;
  mWidth = width;
  mHeight = height;
  mDrawScale = drawScale;
  // OnResize reaches controls only when the layout size changed; a new draw scale alone just
  // redraws everything.
  if (sizeChanged)
    ForEachControl([](IControl& c) { c.OnResize(); });
  SetAllControlsDirty();
  PlatformResize();
}

void IGraphics::SetScreenScale(float scale)
{
  if (!(scale > 0.f) || scale == mScreenScale)
    return;
  mScreenScale = scale;
  SetAllControlsDirty();
  PlatformResize();
}

// ---- Mouse ----

void IGraphics::ForEachControl(const auto& fn) const
{
  for (const auto& c : mControls)
    fn(*c);
  if (mCornerResizer)
    fn(*mCornerResizer);
  if (mBubbleControl)
    fn(*mBubbleControl);
}

IControl* IGraphics::ControlAt(float x, float y) const
{
  // The grip wins over anything under it; then the list is searched from its end, so the last
  // attached control is found first. Hidden and mouse-ignoring controls are skipped, and the
  // bubble is never hit.
  if (mCornerResizer && mCornerResizer->GetRECT().Contains(x, y))
    return mCornerResizer.get();
  for (auto it = mControls.rbegin(); it != mControls.rend(); ++it)
  {
    IControl& c = **it;
    if (!c.IsHidden() && !c.GetIgnoreMouse() && c.GetRECT().Contains(x, y))
      return &c;
  }
  return nullptr;
}

void IGraphics::OnMouseDown(float x, float y, const IMouseMod& mod)
{
  // The press captures whatever is under it, possibly null, so a drag that starts on empty space
  // reaches no control.
  mCapturedControl = ControlAt(x, y);
  if (mCapturedControl)
    mCapturedControl->OnMouseDown(x, y, mod);
}

void IGraphics::OnMouseDrag(float x, float y, float dX, float dY, const IMouseMod& mod)
{
  if (mCapturedControl)
    mCapturedControl->OnMouseDrag(x, y, dX, dY, mod);
}

void IGraphics::OnMouseUp(float x, float y, const IMouseMod& mod)
{
  IControl* captured = mCapturedControl;
  // Capture is cleared before the release is delivered so the following OnMouseOver, which returns
  // early during capture, can find the new hover target.
  mCapturedControl = nullptr;
  if (captured)
    captured->OnMouseUp(x, y, mod);
  OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOver(float x, float y, const IMouseMod& mod)
{
  if (!mEnableMouseOver || mCapturedControl)
    return;
  IControl* over = ControlAt(x, y);
  // The previous control hears OnMouseOut only when the target changes; the current one hears
  // OnMouseOver on every move.
  if (over != mMouseOverControl && mMouseOverControl)
    mMouseOverControl->OnMouseOut();
  mMouseOverControl = over;
  if (over)
    over->OnMouseOver(x, y, mod);
}

void IGraphics::OnMouseOut()
{
  if (mMouseOverControl && !mCapturedControl)
  {
    mMouseOverControl->OnMouseOut();
    mMouseOverControl = nullptr;
  }
}

bool IGraphics::WantsResizeCursor() const
{
  return mCornerResizer && (mCornerResizer->IsDragging() || mCornerResizer->GetMouseIsOver());
}

void IGraphics::SetControlValuesFromDelegate(int paramIdx, double normalizedValue)
{
  // Only the list is searched; the grip and the bubble receive no parameter values.
  for (const auto& c : mControls)
    if (c->GetParamIdx() == paramIdx)
      c->SetValueFromDelegate(normalizedValue);
}

// ---- Drawing ----

PixelRect IGraphics::ToPixels(const IRECT& r) const
{
  const float s = GetTotalScale();
  // The rectangle grows outward to whole device pixels plus one on each side: {10,10,20,20} at
  // total scale 1.5 becomes {14,14,31,31}.
  return {static_cast<int>(std::floor(r.L * s)) - 1, static_cast<int>(std::floor(r.T * s)) - 1,
          static_cast<int>(std::ceil(r.R * s)) + 1, static_cast<int>(std::ceil(r.B * s)) + 1};
}

void IGraphics::SetAllControlsDirty()
{
  mDirty = {0, 0, WindowWidth(), WindowHeight()};
}

void IGraphics::SetDirty(const IRECT& bounds)
{
  const PixelRect p = ToPixels(bounds);
  // The dirty region stays a single bounding box of every marked rectangle.
  mDirty = mDirty.Empty() ? p
                          : PixelRect{std::min(mDirty.X0, p.X0), std::min(mDirty.Y0, p.Y0), std::max(mDirty.X1, p.X1),
                                      std::max(mDirty.Y1, p.Y1)};
}

PixelRect IGraphics::Draw()
{
  if (mFrame.mWidth != WindowWidth() || mFrame.mHeight != WindowHeight())
  {
    mFrame = RasterImage(WindowWidth(), WindowHeight());
    SetAllControlsDirty();
  }
  const PixelRect clip = mDirty.Intersect(mFrame.Bounds());
  // The dirty region is cleared before controls draw, so SetDirty calls made during drawing wait
  // for the next Draw.
  mDirty = {};
  if (clip.Empty())
    return {};
  mClip = clip;
  // The clipped area is reset to opaque black first because controls blend over what is there.
  mFrame.Fill(kColorBlack, clip);
  auto drawIfVisible = [&](IControl& c) {
    if (!c.IsHidden() && !ToPixels(c.GetRECT()).Intersect(clip).Empty())
      c.Draw(*this);
  };
  for (const auto& c : mControls)
    drawIfVisible(*c);
  if (mCornerResizer)
    drawIfVisible(*mCornerResizer);
  if (mBubbleControl)
    drawIfVisible(*mBubbleControl);
  return clip;
}

void IGraphics::DrawBitmap(const IBitmap& bitmap, const IRECT& bounds, int frame)
{
  if (!bitmap.IsValid())
    return;
  const APIBitmap& api = *bitmap.GetAPIBitmap();
  const int scale = api.GetScale();
  // Example: three horizontal frames of 50x40 unscaled found at @2x give fw 100 and fh 80, and
  // frame 1 reads columns 100 to 200, rows 0 to 80.
  const int fw = bitmap.FW() * scale; // frame size in image pixels
  const int fh = bitmap.FH() * scale;
  frame = std::clamp(frame, 0, bitmap.N() - 1);
  const PixelRect source = bitmap.GetFramesAreHorizontal() ? PixelRect{frame * fw, 0, (frame + 1) * fw, fh}
                                                           : PixelRect{0, frame * fh, fw, (frame + 1) * fh};
  const float s = GetTotalScale();
  // The frame is drawn at its own size times the total scale; only the top-left of bounds is used,
  // so the bitmap is not stretched to it.
  const int destW = static_cast<int>(std::lround(bitmap.FW() * s));
  const int destH = static_cast<int>(std::lround(bitmap.FH() * s));
  const RasterImage& scaled = api.Scaled(source, s, destW, destH);
  // mClip is set by Draw, so the composite covers only the region being redrawn.
  CompositeOver(mFrame, scaled, static_cast<int>(std::lround(bounds.L * s)), static_cast<int>(std::lround(bounds.T * s)),
                mClip);
}

void IGraphics::FillTriangle(const float (&xs)[3], const float (&ys)[3], const IColor& color)
{
  const float s = GetTotalScale();
  const float px[3] = {xs[0] * s, xs[1] * s, xs[2] * s};
  const float py[3] = {ys[0] * s, ys[1] * s, ys[2] * s};
  igraphics::FillTriangle(mFrame, px, py, color, mClip);
}

bool IGraphics::WriteFramePng(const std::string& path)
{
  // Everything is marked dirty first so the written frame is complete, not just the last changed
  // part.
  SetAllControlsDirty();
  Draw();
  return WritePng(mFrame, path);
}
} // namespace iplug::igraphics
