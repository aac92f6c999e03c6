// The editor's software compositor. The editor is film-strip bitmaps plus the corner grip, so
// it is composed on the CPU into one RGBA image at the window's pixel scale; the window layer
// only uploads that image and shows it. Pixels are 8-bit RGBA with premultiplied alpha.
// Resampling is separable: an area (box) filter when shrinking, linear interpolation when
// enlarging, so a 1:1 draw copies pixels exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "IGraphicsStructs.h"

namespace iplug::igraphics
{
// A rectangle in device pixels, half-open: [X0, X1) x [Y0, Y1).
struct PixelRect
{
  int X0 = 0;
  int Y0 = 0;
  int X1 = 0;
  int Y1 = 0;

  bool Empty() const { return X1 <= X0 || Y1 <= Y0; }
  PixelRect Intersect(const PixelRect& o) const;
  bool operator==(const PixelRect&) const = default;
};

// An RGBA image, premultiplied alpha, rows top to bottom, 4 bytes per pixel.
struct RasterImage
{
  int mWidth = 0;  // pixels
  int mHeight = 0; // pixels
  std::vector<std::uint8_t> mPixels;

  RasterImage() = default;
  RasterImage(int width, int height);

  std::uint8_t* Pixel(int x, int y) { return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4; }
  const std::uint8_t* Pixel(int x, int y) const { return mPixels.data() + (static_cast<std::size_t>(y) * mWidth + x) * 4; }
  PixelRect Bounds() const { return {0, 0, mWidth, mHeight}; }
  void Fill(const IColor& color, const PixelRect& clip);
};

// A decoded image, shared by every bitmap handle loaded from it in one drawing context.
// It keeps the frames it has been drawn at, resampled for the current total scale.
class APIBitmap
{
public:
  APIBitmap(RasterImage image, int scale) : mImage(std::move(image)), mScale(scale) {}

  int GetWidth() const { return mImage.mWidth; }   // pixels
  int GetHeight() const { return mImage.mHeight; } // pixels
  int GetScale() const { return mScale; }
  const RasterImage& GetImage() const { return mImage; }

  // A source region (pixels of this image) resampled so that one unscaled pixel spans
  // `totalScale` device pixels; the result is destW x destH device pixels. Cached.
  const RasterImage& Scaled(const PixelRect& source, float totalScale, int destW, int destH) const;

private:
  RasterImage mImage;
  int mScale;
  mutable float mCachedScale = 0.f;
  mutable std::map<std::pair<int, int>, RasterImage> mScaledRegions; // by (source x, source y)
};

// Decodes a PNG held in memory; an empty image when the data is not a PNG.
RasterImage DecodePng(const std::uint8_t* data, std::size_t size);

// Writes the image as a PNG file (straight alpha); false when the file cannot be written.
bool WritePng(const RasterImage& image, const std::string& path);

// Resamples `source` of `src` with `ratio` source pixels per destination pixel into destW x destH.
RasterImage Resample(const RasterImage& src, const PixelRect& source, double ratio, int destW, int destH);

// Draws `src` with its top-left corner at (x, y) of `dest`, source over destination, within clip.
void CompositeOver(RasterImage& dest, const RasterImage& src, int x, int y, const PixelRect& clip);

// Fills a triangle given in device pixels (floating point, anti-aliased by 4 x 4 supersampling)
// with a colour, source over destination, within clip.
void FillTriangle(RasterImage& dest, const float (&xs)[3], const float (&ys)[3], const IColor& color,
                  const PixelRect& clip);
} // namespace iplug::igraphics
