// Checks the editor images in plugin/resources against what the editor layout expects of them:
// each PNG's pixel size (read from its IHDR header), whole frames stacked top to bottom, an opaque
// background and transparent film strips, and frame k showing step k. A knob's pointer turns from
// -135 degrees at step 0 to +135 degrees at the last step (0 = up, clockwise); a switch's lever
// points down in frame 0 (off) and up in frame 1 (on).

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace {

enum class Kind { Background, Knob, Switch };

struct ImageSpec {
  const char* mFile;
  uint32_t mWidth;        // image pixels
  uint32_t mHeight;       // image pixels
  uint32_t mFrames;
  uint32_t mFrameHeight;  // image pixels
  Kind mKind;
};

constexpr ImageSpec kImages[] = {
    {"BG@2x.png", 2518, 719, 1, 719, Kind::Background},
    {"LHG@2x.png", 244, 5124, 21, 244, Kind::Knob},
    {"MG@2x.png", 180, 3780, 21, 180, Kind::Knob},
    {"OUT@2x.png", 116, 2436, 21, 116, Kind::Knob},
    {"LF@2x.png", 176, 1056, 6, 176, Kind::Knob},
    {"MF@2x.png", 116, 696, 6, 116, Kind::Knob},
    {"HF@2x.png", 170, 1020, 6, 170, Kind::Knob},
    {"SW@2x.png", 116, 232, 2, 116, Kind::Switch},
};

// PNG colour types of the IHDR header.
constexpr uint8_t kColourRgb = 2;
constexpr uint8_t kColourRgba = 6;

// Shows a case by its file name in test output.
void PrintTo(const ImageSpec& spec, std::ostream* out) { *out << spec.mFile; }

std::vector<ImageSpec> FilmStrips() {
  std::vector<ImageSpec> strips;
  for (const ImageSpec& spec : kImages)
    if (spec.mKind != Kind::Background) strips.push_back(spec);
  return strips;
}

std::string PathOf(const ImageSpec& spec) { return std::string(PELMOR_RESOURCE_DIR) + "/" + spec.mFile; }

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) | (uint32_t{bytes[at + 2]} << 8) |
         uint32_t{bytes[at + 3]};
}

struct Header {
  uint32_t mWidth = 0;
  uint32_t mHeight = 0;
  uint8_t mBitDepth = 0;
  uint8_t mColourType = 0;
};

// The IHDR chunk, which a PNG must carry first, right after the 8-byte signature.
::testing::AssertionResult ReadHeader(const std::vector<uint8_t>& bytes, Header& header) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  static constexpr uint8_t kEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
  if (bytes.size() < 33 + sizeof(kEnd)) return ::testing::AssertionFailure() << "file too short";
  if (!std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()))
    return ::testing::AssertionFailure() << "no PNG signature";
  if (BigEndian32(bytes, 8) != 13 || std::string(bytes.begin() + 12, bytes.begin() + 16) != "IHDR")
    return ::testing::AssertionFailure() << "first chunk is not a 13-byte IHDR";
  if (!std::equal(std::begin(kEnd), std::end(kEnd), bytes.end() - sizeof(kEnd)))
    return ::testing::AssertionFailure() << "file does not end with IEND";
  header = {BigEndian32(bytes, 16), BigEndian32(bytes, 20), bytes[24], bytes[25]};
  return ::testing::AssertionSuccess();
}

class ArtworkImage : public ::testing::TestWithParam<ImageSpec> {};

TEST_P(ArtworkImage, HeaderGivesTheSizeAndWholeFrames) {
  const ImageSpec& spec = GetParam();
  Header header;
  ASSERT_TRUE(ReadHeader(ReadFile(PathOf(spec)), header)) << spec.mFile;
  EXPECT_EQ(header.mWidth, spec.mWidth);
  EXPECT_EQ(header.mHeight, spec.mHeight);
  EXPECT_EQ(header.mHeight, spec.mFrames * spec.mFrameHeight);
  EXPECT_EQ(header.mBitDepth, 8);
  // The background covers the whole editor; the controls must let it show around them.
  EXPECT_EQ(header.mColourType, spec.mKind == Kind::Background ? kColourRgb : kColourRgba);
}

struct Pixels {
  int mWidth = 0;
  int mHeight = 0;
  std::unique_ptr<uint8_t, decltype(&stbi_image_free)> mRgba{nullptr, &stbi_image_free};
};

Pixels Decode(const ImageSpec& spec) {
  Pixels pixels;
  int channels = 0;
  pixels.mRgba.reset(stbi_load(PathOf(spec).c_str(), &pixels.mWidth, &pixels.mHeight, &channels, 4));
  return pixels;
}

// Centre of the near-white opaque pixels of one frame (the pointer, or the switch's lever and
// ball), relative to the frame's centre, in image pixels (y grows downwards).
bool BrightCentroid(const Pixels& pixels, int frame, int frameHeight, double& dx, double& dy) {
  double sumX = 0.0, sumY = 0.0;
  int count = 0;
  for (int y = 0; y < frameHeight; ++y) {
    for (int x = 0; x < pixels.mWidth; ++x) {
      const uint8_t* p = pixels.mRgba.get() + 4 * (size_t(frame * frameHeight + y) * size_t(pixels.mWidth) + size_t(x));
      if (p[0] > 215 && p[1] > 215 && p[2] > 215 && p[3] > 200) {
        sumX += x;
        sumY += y;
        ++count;
      }
    }
  }
  if (count == 0) return false;
  dx = sumX / count - (pixels.mWidth - 1) / 2.0;
  dy = sumY / count - (frameHeight - 1) / 2.0;
  return true;
}

class FilmStrip : public ::testing::TestWithParam<ImageSpec> {};

TEST_P(FilmStrip, FrameKShowsStepK) {
  const ImageSpec& spec = GetParam();
  const Pixels pixels = Decode(spec);
  ASSERT_NE(pixels.mRgba, nullptr) << stbi_failure_reason();
  const int frames = int(spec.mFrames);
  for (int k = 0; k < frames; ++k) {
    double dx = 0.0, dy = 0.0;
    ASSERT_TRUE(BrightCentroid(pixels, k, int(spec.mFrameHeight), dx, dy)) << spec.mFile << " frame " << k;
    if (spec.mKind == Kind::Switch) {
      EXPECT_EQ(dy < 0.0, k == 1) << spec.mFile << " frame " << k << ": lever up means on";
    } else {
      const double expectedDeg = -135.0 + 270.0 * k / (frames - 1);
      const double angleDeg = std::atan2(dx, -dy) * 180.0 / std::numbers::pi;
      EXPECT_NEAR(angleDeg, expectedDeg, 2.0) << spec.mFile << " frame " << k;
    }
  }
}

std::string NameOf(const ::testing::TestParamInfo<ImageSpec>& info) {
  const std::string file = info.param.mFile;
  return file.substr(0, file.find('@'));
}

INSTANTIATE_TEST_SUITE_P(Resources, ArtworkImage, ::testing::ValuesIn(kImages), NameOf);
INSTANTIATE_TEST_SUITE_P(Resources, FilmStrip, ::testing::ValuesIn(FilmStrips()), NameOf);

}  // namespace
