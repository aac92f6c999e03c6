// The state chunk: the bytes a new instance writes, and restoring complete,
// longer, short, empty and damaged chunks, with and without an open editor.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <vector>

#include "PelmorTestHost.h"

namespace
{

using pelmor_test::PelmorTestAccess;
using pelmor_test::ProbePelmor;

// Defaults in parameter order, matching the processing tests' default steps.
const std::vector<double> kDefaults = {10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 1, 1, 0, 1};

// Writes int32 width, int32 height, float scale, then one double per parameter: 12 + 18 × 8 = 156
// bytes for a full state.
iplug::IByteChunk MakeChunk(int32_t width, int32_t height, float scale, const std::vector<double>& values)
{
  iplug::IByteChunk chunk;
  chunk.Put(&width);
  chunk.Put(&height);
  chunk.Put(&scale);
  for (double v : values)
    chunk.Put(&v);
  return chunk;
}

// Keeps only the first size bytes of the chunk.
iplug::IByteChunk Truncated(const iplug::IByteChunk& chunk, int size)
{
  iplug::IByteChunk out;
  out.PutBytes(chunk.GetData(), size);
  return out;
}

std::vector<double> ParamValues(const Pelmor& plugin)
{
  std::vector<double> values;
  for (int i = 0; i < kNumParams; ++i)
    values.push_back(plugin.GetParam(i)->Value());
  return values;
}

// The announcement order expected after any restore: 0 to kNumParams - 1, once each.
std::vector<int> AllIndices()
{
  std::vector<int> indices;
  for (int i = 0; i < kNumParams; ++i)
    indices.push_back(i);
  return indices;
}

TEST(PelmorStateTest, NewInstanceWritesTheDefaultChunk)
{
  ProbePelmor plugin;
  iplug::IByteChunk chunk;
  EXPECT_TRUE(plugin.SerializeState(chunk));
  // An instance that never opened an editor writes 0, 0, 0 for the editor fields.
  const iplug::IByteChunk expected = MakeChunk(0, 0, 0.0f, kDefaults);
  ASSERT_EQ(chunk.Size(), 156);
  EXPECT_EQ(std::memcmp(chunk.GetData(), expected.GetData(), 156), 0);
  // 10.0 as float64, little-endian, at offset 12.
  const uint8_t ten[] = {0, 0, 0, 0, 0, 0, 0x24, 0x40};
  EXPECT_EQ(std::memcmp(chunk.GetData() + 12, ten, 8), 0);
}

TEST(PelmorStateTest, ChunkAfterTheEditorWasOpenedAndClosed)
{
  ProbePelmor plugin;
  plugin.EditorOpen = true;
  // Records the open editor's 1258 × 359 at scale 1, which the chunk carries after the editor
  // closes.
  plugin.RememberOpenEditorSize();
  plugin.EditorOpen = false;
  iplug::IByteChunk chunk;
  plugin.SerializeState(chunk);
  EXPECT_EQ(std::memcmp(chunk.GetData(), MakeChunk(1258, 359, 1.0f, {}).GetData(), 12), 0);
}

struct RestoreCase
{
  const char* Name;
  int Size;     // bytes of the stored chunk handed over
  // Position handed to UnserializeState; -1 makes the restore fail before reading anything.
  int StartPos;
  // Expected return: the end position on success, -1 on any shortfall.
  int Result;
  int NSet;     // parameters that take the stored values; the next one, if the data ran
                // out inside it, is set to 0 (ZeroedNext)
  bool ZeroedNext;
  int32_t RememberedWidth, RememberedHeight;
  float RememberedScale;
};

TEST(PelmorStateTest, RestoreTakesWhatTheChunkHolds)
{
  // Values differ from the defaults almost everywhere, so a parameter left at its default shows.
  const std::vector<double> stored = {3, 17, 5, 4, 7, 20, 1, 2, 19, 12, 5, 3, 8, 11, 0, 1, 1, 0};
  const iplug::IByteChunk full = MakeChunk(800, 300, 1.5f, stored);
  iplug::IByteChunk longer = full;
  // Four bytes after a complete state must be ignored: 160 handed over, 156 consumed.
  const int32_t extra = 0x7fffffff;
  longer.Put(&extra);

  // Without an editor the three editor fields are remembered as read, a missing one as 0.
  const RestoreCase cases[] = {
    {"complete", 156, 0, 156, 18, false, 800, 300, 1.5f},
    {"longer", 160, 0, 156, 18, false, 800, 300, 1.5f},
    {"empty", 0, 0, -1, 0, false, 0, 0, 0.0f},
    {"ends inside the sixth value", 12 + 8 * 5 + 3, 0, -1, 5, true, 800, 300, 1.5f},
    {"ends before the sixth value", 12 + 8 * 5, 0, -1, 5, true, 800, 300, 1.5f},
    {"ends inside the editor fields", 8, 0, -1, 0, false, 800, 300, 0.0f},
    {"ends inside the width", 2, 0, -1, 0, false, 0, 0, 0.0f},
    {"start position -1", 160, -1, -1, 0, false, 0, 0, 0.0f},
  };
  // 12 + 8 × 5 + 3 = 55 bytes hold five values and part of the sixth, 52 stop just before it; both
  // set parameter 5 to 0. Eight bytes hold width and height but not the scale.
  for (const RestoreCase& c : cases)
  {
    SCOPED_TRACE(c.Name);
    ProbePelmor plugin;
    // A prior remembered size, which every restore overwrites, so failed restores expect zeros in
    // place of it.
    plugin.RememberEditorSize(640, 200, 0.5f);
    const int result = plugin.UnserializeState(Truncated(longer, c.Size), c.StartPos);
    EXPECT_EQ(result, c.Result);
    for (int i = 0; i < kNumParams; ++i)
    {
      double expected = i < c.NSet ? stored[static_cast<size_t>(i)] : kDefaults[static_cast<size_t>(i)];
      if (c.ZeroedNext && i == c.NSet)
        expected = 0.0;
      EXPECT_EQ(plugin.GetParam(i)->Value(), expected) << i;
    }
    // Every parameter is announced once, in order, whatever the chunk held.
    EXPECT_EQ(plugin.ParamChanges, AllIndices());
    EXPECT_EQ(plugin.GetRememberedWidth(), c.RememberedWidth);
    EXPECT_EQ(plugin.GetRememberedHeight(), c.RememberedHeight);
    EXPECT_EQ(plugin.GetRememberedScale(), c.RememberedScale);

    // The next opening resizes only to a full remembered size.
    plugin.EditorOpen = true;
    plugin.ApplyRememberedEditorSize();
    // All three fields must be nonzero; otherwise the editor keeps 1258 at scale 1.
    const bool resized = c.RememberedWidth != 0 && c.RememberedHeight != 0 && c.RememberedScale != 0.0f;
    EXPECT_EQ(plugin.EditorWidth, resized ? 800 : 1258);
    EXPECT_EQ(plugin.EditorScale, resized ? 1.5f : 1.0f);
  }
}

TEST(PelmorStateTest, DamagedValuesAreConstrained)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> stored = kDefaults;
  stored[kLowGainLeft] = 25.0;
  stored[kLowGainRight] = -3.0;
  stored[kMidGainLeft] = 10.4;
  stored[kMidFreqLeft] = nan;
  stored[kHighFreqLeft] = inf;
  stored[kLink] = nan;

  ProbePelmor plugin;
  PelmorTestAccess access;
  // The two stored as not a number first leave their defaults, so that keeping the previous
  // step shows.
  plugin.GetParam(kMidFreqLeft)->Set(4);
  // Moving these two away from their defaults first makes keeping the previous step
  // distinguishable from a fall back to the default.
  plugin.OnParamChange(kMidFreqLeft);
  plugin.GetParam(kLink)->Set(0);
  plugin.OnParamChange(kLink);
  // Cleared so only the restore's announcements are compared.
  plugin.ParamChanges.clear();
  EXPECT_EQ(plugin.UnserializeState(MakeChunk(0, 0, 0.0f, stored), 0), 156);
  EXPECT_EQ(plugin.ParamChanges, AllIndices());
  iplug::IByteChunk saved;
  ASSERT_TRUE(plugin.SerializeState(saved));
  ASSERT_EQ(saved.Size(), 156);
  // Not a number: the previous step stays, in the parameter, its copy and the next chunk.
  const struct
  {
    int Param;
    double Value;
    double Copy;
  } cases[] = {{kLowGainLeft, 20, 6.0},   {kLowGainRight, 0, -6.0},     {kMidGainLeft, 10, 0.0},
               {kMidFreqLeft, 4, 4000},   {kHighFreqLeft, 5, 15000},    {kLink, 0, 0}};
  // Rows: 25 clamps to step 20 (+6 dB), -3 to 0 (-6 dB), 10.4 rounds to 10 (0 dB), NaN keeps step
  // 4 (4000 Hz), infinity clamps to 5 (15000 Hz), NaN Link keeps 0.
  for (const auto& c : cases)
  {
    EXPECT_EQ(plugin.GetParam(c.Param)->Value(), c.Value) << c.Param;
    // The member copy holds the converted value in dB or Hz, not the step.
    EXPECT_EQ(access.MemberCopy(plugin, c.Param), c.Copy) << c.Param;
    double savedValue = 0.0;
    // Value i sits at 12 + 8 × i in the saved chunk.
    std::memcpy(&savedValue, saved.GetData() + 12 + 8 * c.Param, sizeof(savedValue));
    EXPECT_EQ(savedValue, c.Value) << c.Param;
  }
}

TEST(PelmorStateTest, RoundTripRestoresEveryParameterAndCopy)
{
  pelmor_test::PelmorTestHost source;
  source.SetParams({1, 2, 3, 4, 5, 6, 1, 2, 7, 8, 3, 4, 9, 11, 0, 1, 1, 0});
  const iplug::IByteChunk saved = source.Save();
  pelmor_test::PelmorTestHost target;
  EXPECT_EQ(target.Restore(saved), 156);
  EXPECT_EQ(ParamValues(target.Plugin()), ParamValues(source.Plugin()));
  for (int i = 0; i < kNumParams; ++i)
    EXPECT_EQ(PelmorTestAccess::MemberCopy(target.Plugin(), i), PelmorTestAccess::MemberCopy(source.Plugin(), i));
  // Saving again must give the same bytes, so a restore followed by a save loses nothing.
  const iplug::IByteChunk again = target.Save();
  ASSERT_EQ(again.Size(), saved.Size());
  EXPECT_EQ(std::memcmp(again.GetData(), saved.GetData(), 156), 0);
}

TEST(PelmorStateTest, OpenEditorIsResizedOnlyByAFullSize)
{
  const struct
  {
    int32_t W, H;
    float S;
    int ExpectW, ExpectH;
    float ExpectS;
  } cases[] = {{5000, 100, 1.5f, 2516, 179, 1.5f}, {800, 300, 0.0f, 1258, 359, 1.0f}, {0, 300, 1.5f, 1258, 359, 1.0f}};
  // Rows: an oversized full size yields 2516 × 179 at 1.5 rather than the stored width and height;
  // a zero scale or zero width leaves 1258 × 359 at 1.
  for (const auto& c : cases)
  {
    ProbePelmor plugin;
    plugin.EditorOpen = true;
    // With the editor open, the stored size acts at once.
    plugin.UnserializeState(MakeChunk(c.W, c.H, c.S, kDefaults), 0);
    EXPECT_EQ(plugin.EditorWidth, c.ExpectW);
    EXPECT_EQ(plugin.EditorHeight, c.ExpectH);
    EXPECT_EQ(plugin.EditorScale, c.ExpectS);
    // A size applied to an open editor is not also kept as remembered.
    EXPECT_EQ(plugin.GetRememberedWidth(), 0);
    iplug::IByteChunk saved;
    plugin.SerializeState(saved);
    // The next save writes the editor's actual size.
    EXPECT_EQ(std::memcmp(saved.GetData(), MakeChunk(c.ExpectW, c.ExpectH, c.ExpectS, {}).GetData(), 12), 0);
  }
}

} // namespace
