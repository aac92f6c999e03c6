// The software compositor: PNG decoding and writing (stb_image, stb_image_write), separable
// resampling (area filter when shrinking, linear when enlarging), premultiplied source-over
// blending and an anti-aliased triangle fill for the corner grip.
#include "IGraphicsRaster.h"

#include <algorithm>
#include <cmath>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace iplug::igraphics
{
PixelRect PixelRect::Intersect(const PixelRect& o) const
{
  // Non-overlapping rectangles give an inverted result: {0,0,10,10} with {20,0,30,10} is
  // {20,0,10,10}.
  return {std::max(X0, o.X0), std::max(Y0, o.Y0), std::min(X1, o.X1), std::min(Y1, o.Y1)};
}

// Negative sizes become 0; pixels are 4 bytes, all zero (transparent black).
RasterImage::RasterImage(int width, int height)
  : mWidth(std::max(width, 0)), mHeight(std::max(height, 0)),
    mPixels(static_cast<std::size_t>(mWidth) * static_cast<std::size_t>(mHeight) * 4, 0)
{
}

static std::uint8_t Premultiply(int channel, int alpha)
{
  // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
  return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

void RasterImage::Fill(const IColor& color, const PixelRect& clip)
{
  // Pixels are overwritten, not blended.
  const PixelRect r = clip.Intersect(Bounds());
  const std::uint8_t px[4] = {Premultiply(color.R, color.A), Premultiply(color.G, color.A),
                              Premultiply(color.B, color.A), static_cast<std::uint8_t>(color.A)};
  for (int y = r.Y0; y < r.Y1; ++y)
    for (int x = r.X0; x < r.X1; ++x)
      std::copy(px, px + 4, Pixel(x, y));
}

RasterImage DecodePng(const std::uint8_t* data, std::size_t size)
{
  // The size must fit the int the decoder takes.
  if (data == nullptr || size == 0 || size > static_cast<std::size_t>(INT32_MAX))
    return {};
  int w = 0;
  int h = 0;
  int channels = 0;
  // Decoding always asks for 4 channels; the decoder's straight alpha is premultiplied below.
  stbi_uc* decoded = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (decoded == nullptr)
    return {};
  RasterImage image(w, h);
  for (std::size_t i = 0; i < image.mPixels.size(); i += 4)
  {
    const int a = decoded[i + 3];
    image.mPixels[i + 0] = Premultiply(decoded[i + 0], a);
    image.mPixels[i + 1] = Premultiply(decoded[i + 1], a);
    image.mPixels[i + 2] = Premultiply(decoded[i + 2], a);
    image.mPixels[i + 3] = static_cast<std::uint8_t>(a);
  }
  stbi_image_free(decoded);
  return image;
}

bool WritePng(const RasterImage& image, const std::string& path)
{
  if (image.mWidth <= 0 || image.mHeight <= 0)
    return false;
  std::vector<std::uint8_t> straight(image.mPixels.size());
  for (std::size_t i = 0; i < image.mPixels.size(); i += 4)
  {
    const int a = image.mPixels[i + 3];
    for (int c = 0; c < 3; ++c)
      straight[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255, (image.mPixels[i + c] * 255 + a / 2) / a));
    straight[i + 3] = static_cast<std::uint8_t>(a);
  }
  return stbi_write_png(path.c_str(), image.mWidth, image.mHeight, 4, straight.data(), image.mWidth * 4) != 0;
}

namespace
{
struct Tap
{
  int mIndex;     // source pixel, relative to the region
  float mWeight;
};

// For each destination pixel, the source pixels it takes and their weights (summing to 1).
std::vector<std::vector<Tap>> Taps(int destN, int srcN, double ratio)
{
  std::vector<std::vector<Tap>> taps(static_cast<std::size_t>(destN));
  // Taps at the edges are clamped into the region, repeating its border pixels.
  auto clampIndex = [srcN](long i) { return static_cast<int>(std::clamp<long>(i, 0, srcN - 1)); };
  for (int i = 0; i < destN; ++i)
  {
    auto& t = taps[static_cast<std::size_t>(i)];
    // ratio is source pixels per destination pixel, so 1 or more means shrinking.
    if (ratio >= 1.0)
    {
      // Area filter: every source pixel that the destination pixel covers, by overlap.
      const double s0 = i * ratio;
      const double s1 = (i + 1) * ratio;
      for (long s = static_cast<long>(std::floor(s0)); s < static_cast<long>(std::ceil(s1)); ++s)
      {
        // Example at ratio 1.5: destination pixel 1 spans source 1.5 to 3, taking pixel 1 with
        // weight 1/3 and pixel 2 with weight 2/3.
        const double overlap = std::min<double>(static_cast<double>(s + 1), s1) - std::max<double>(static_cast<double>(s), s0);
        if (overlap > 1e-9)
          t.push_back({clampIndex(s), static_cast<float>(overlap / ratio)});
      }
    }
    else
    {
      // Linear interpolation between the two nearest source pixel centres.
      const double x = (i + 0.5) * ratio - 0.5;
      const double fl = std::floor(x);
      const float f = static_cast<float>(x - fl);
      const long s = static_cast<long>(fl);
      t.push_back({clampIndex(s), 1.f - f});
      t.push_back({clampIndex(s + 1), f});
    }
  }
  return taps;
}
} // namespace

RasterImage Resample(const RasterImage& src, const PixelRect& source, double ratio, int destW, int destH)
{
  const PixelRect region = source.Intersect(src.Bounds());
  RasterImage out(destW, destH);
  // A region outside the image, a non-positive size or a non-positive or NaN ratio leaves a
  // transparent image of the requested size.
  if (region.Empty() || destW <= 0 || destH <= 0 || !(ratio > 0.0))
    return out;
  const int srcW = region.X1 - region.X0;
  const int srcH = region.Y1 - region.Y0;
  const auto columns = Taps(destW, srcW, ratio);
  const auto rows = Taps(destH, srcH, ratio);

  // Row by row: the vertical taps into one row of floats, then the horizontal taps.
  std::vector<float> row(static_cast<std::size_t>(srcW) * 4);
  for (int y = 0; y < destH; ++y)
  {
    // The row buffer is reused and cleared for each destination row.
    std::fill(row.begin(), row.end(), 0.f);
    for (const Tap& tap : rows[static_cast<std::size_t>(y)])
    {
      const std::uint8_t* s = src.Pixel(region.X0, region.Y0 + tap.mIndex);
      // Each vertical tap adds a weighted copy of a whole source row of the region.
      for (int i = 0; i < srcW * 4; ++i)
        row[static_cast<std::size_t>(i)] += tap.mWeight * static_cast<float>(s[i]);
    }
    for (int x = 0; x < destW; ++x)
    {
      float acc[4] = {0.f, 0.f, 0.f, 0.f};
      for (const Tap& tap : columns[static_cast<std::size_t>(x)])
        for (int c = 0; c < 4; ++c)
          acc[c] += tap.mWeight * row[static_cast<std::size_t>(tap.mIndex * 4 + c)];
      std::uint8_t* d = out.Pixel(x, y);
      // Every weight is positive, so the sums are too: round half up.
      for (int c = 0; c < 4; ++c)
        d[c] = static_cast<std::uint8_t>(std::min(static_cast<int>(acc[c] + 0.5f), 255));
      // Premultiplied colour never exceeds its alpha.
      for (int c = 0; c < 3; ++c)
        d[c] = std::min(d[c], d[3]);
    }
  }
  return out;
}

const RasterImage& APIBitmap::Scaled(const PixelRect& source, float totalScale, int destW, int destH) const
{
  // The cache holds regions for one total scale only; a new scale discards them all.
  if (totalScale != mCachedScale)
  {
    mScaledRegions.clear();
    mCachedScale = totalScale;
  }
  // Regions are keyed by their top-left corner, so each frame has its own entry, rebuilt when the
  // requested size differs.
  const auto key = std::make_pair(source.X0, source.Y0);
  auto it = mScaledRegions.find(key);
  if (it == mScaledRegions.end() || it->second.mWidth != destW || it->second.mHeight != destH)
  {
    // An @2x image shown at total scale 1.5 gives ratio 1.33 (area filter); an @1x image at total
    // scale 2 gives 0.5 (linear).
    const double ratio = static_cast<double>(mScale) / static_cast<double>(totalScale);
    it = mScaledRegions.insert_or_assign(key, Resample(mImage, source, ratio, destW, destH)).first;
  }
  return it->second;
}

static void BlendOver(std::uint8_t* d, const std::uint8_t* s)
{
  const int inv = 255 - s[3];
  // Premultiplied source-over: the destination times one minus source alpha, plus the source; at
  // source alpha 128 a destination channel of 200 keeps 100.
  for (int c = 0; c < 4; ++c)
    d[c] = static_cast<std::uint8_t>(s[c] + (d[c] * inv + 127) / 255);
}

void CompositeOver(RasterImage& dest, const RasterImage& src, int x, int y, const PixelRect& clip)
{
  // Only where the clip, the destination and the placed source all overlap.
  const PixelRect r = clip.Intersect(dest.Bounds()).Intersect({x, y, x + src.mWidth, y + src.mHeight});
  for (int dy = r.Y0; dy < r.Y1; ++dy)
  {
    const std::uint8_t* s = src.Pixel(r.X0 - x, dy - y);
    std::uint8_t* d = dest.Pixel(r.X0, dy);
    for (int dx = r.X0; dx < r.X1; ++dx, s += 4, d += 4)
    {
      // Opaque source pixels are copied without blending.
      if (s[3] == 255)
        std::copy(s, s + 4, d);
      else
        BlendOver(d, s);
    }
  }
}

void FillTriangle(RasterImage& dest, const float (&xs)[3], const float (&ys)[3], const IColor& color,
                  const PixelRect& clip)
{
  const PixelRect box{static_cast<int>(std::floor(std::min({xs[0], xs[1], xs[2]}))),
                      static_cast<int>(std::floor(std::min({ys[0], ys[1], ys[2]}))),
                      static_cast<int>(std::ceil(std::max({xs[0], xs[1], xs[2]}))),
                      static_cast<int>(std::ceil(std::max({ys[0], ys[1], ys[2]})))};
  // Only pixels in the rounded-out bounding box, the clip and the image are visited.
  const PixelRect r = box.Intersect(clip).Intersect(dest.Bounds());
  // Signed area decides the winding, so both orientations fill.
  const float area = (xs[1] - xs[0]) * (ys[2] - ys[0]) - (ys[1] - ys[0]) * (xs[2] - xs[0]);
  // A degenerate triangle fills nothing.
  if (area == 0.f)
    return;
  auto inside = [&](float px, float py) {
    for (int e = 0; e < 3; ++e)
    {
      const int n = (e + 1) % 3;
      const float edge = (xs[n] - xs[e]) * (py - ys[e]) - (ys[n] - ys[e]) * (px - xs[e]);
      // A point exactly on an edge counts as inside.
      if ((area > 0.f && edge < 0.f) || (area < 0.f && edge > 0.f))
        return false;
    }
    return true;
  };
  // Each pixel is sampled at 16 points, the centres of a 4x4 sub-pixel grid.
  constexpr int kSub = 4;
  for (int y = r.Y0; y < r.Y1; ++y)
    for (int x = r.X0; x < r.X1; ++x)
    {
      int hits = 0;
      for (int sy = 0; sy < kSub; ++sy)
        for (int sx = 0; sx < kSub; ++sx)
          hits += inside(x + (sx + 0.5f) / kSub, y + (sy + 0.5f) / kSub) ? 1 : 0;
      if (hits == 0)
        continue;
      // Coverage scales the colour's alpha, rounded: 8 of 16 hits at alpha 255 give (2040 + 8) /
      // 16 = 128.
      const int a = (color.A * hits + kSub * kSub / 2) / (kSub * kSub);
      const std::uint8_t px[4] = {Premultiply(color.R, a), Premultiply(color.G, a), Premultiply(color.B, a),
                                  static_cast<std::uint8_t>(a)};
      // Blended rather than written so the partly covered edge pixels mix with what lies beneath.
      BlendOver(dest.Pixel(x, y), px);
    }
}
} // namespace iplug::igraphics
