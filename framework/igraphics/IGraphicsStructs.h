// Small value types of the editor's drawing layer: colours, rectangles, text styles, drag
// directions, resizer modes, mouse state and the bitmap handle that controls keep.
// Coordinates are unscaled editor pixels unless a name says otherwise.
#pragma once

#include <memory>
#include <string>

namespace iplug::igraphics
{
class APIBitmap;

// A colour written (alpha, red, green, blue), each 0 to 255.
struct IColor
{
  int A = 255;
  int R = 0;
  int G = 0;
  int B = 0;

  constexpr IColor() = default;
  constexpr IColor(int a, int r, int g, int b) : A(a), R(r), G(g), B(b) {}
  constexpr bool operator==(const IColor&) const = default;
};

inline constexpr IColor kColorBlack{255, 0, 0, 0};

// An axis-aligned rectangle: left, top, right, bottom.
struct IRECT
{
  float L = 0.f;
  float T = 0.f;
  float R = 0.f;
  float B = 0.f;

  constexpr IRECT() = default;
  constexpr IRECT(float l, float t, float r, float b) : L(l), T(t), R(r), B(b) {}

  constexpr float W() const { return R - L; }
  constexpr float H() const { return B - T; }
  constexpr bool Empty() const { return !(R > L && B > T); }
  constexpr bool Contains(float x, float y) const { return x >= L && x < R && y >= T && y < B; }
  constexpr bool Intersects(const IRECT& o) const { return L < o.R && o.L < R && T < o.B && o.T < B; }
  constexpr IRECT Union(const IRECT& o) const
  {
    if (Empty())
      return o;
    if (o.Empty())
      return *this;
    return {L < o.L ? L : o.L, T < o.T ? T : o.T, R > o.R ? R : o.R, B > o.B ? B : o.B};
  }
  constexpr bool operator==(const IRECT&) const = default;
};

// A text style: font identifier, size in unscaled pixels and colour.
struct IText
{
  float mSize = 14.f;
  IColor mFGColor = kColorBlack;
  std::string mFont = "Roboto-Regular";
};

// The framework's default text style.
inline const IText kDefaultText{};

enum class EDirection
{
  Vertical,
  Horizontal
};

// What the corner grip changes: the draw scale (the layout keeps its size) or the layout size.
enum class EUIResizerMode
{
  Scale,
  Size
};

// Mouse buttons held during an event.
struct IMouseMod
{
  bool L = false;
  bool R = false;
};

// A control's handle on a loaded image: the decoded image is shared through the drawing
// context's cache, the handle adds the frame count and arrangement it was loaded with.
class IBitmap
{
public:
  IBitmap() = default;
  IBitmap(std::shared_ptr<const APIBitmap> bitmap, int nFrames, bool framesAreHorizontal);

  bool IsValid() const { return mAPIBitmap != nullptr && mN > 0; }
  const APIBitmap* GetAPIBitmap() const { return mAPIBitmap.get(); }
  // Whole image, unscaled pixels: the image's pixel size divided by the scale it was found at,
  // fractions dropped.
  int W() const { return mW; }
  int H() const { return mH; }
  // One frame, unscaled pixels.
  int FW() const { return mFramesAreHorizontal ? mW / (mN > 0 ? mN : 1) : mW; }
  int FH() const { return mFramesAreHorizontal ? mH : mH / (mN > 0 ? mN : 1); }
  int N() const { return mN; }
  bool GetFramesAreHorizontal() const { return mFramesAreHorizontal; }
  // The scale of the image variant that was found (2 for "@2x").
  int GetScale() const;

private:
  std::shared_ptr<const APIBitmap> mAPIBitmap;
  int mW = 0;
  int mH = 0;
  int mN = 0;
  bool mFramesAreHorizontal = false;
};
} // namespace iplug::igraphics
