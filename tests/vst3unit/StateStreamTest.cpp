// The state stream's failure answers: saves into a stream that refuses bytes or counts none,
// restores from streams that end early or hold no flag, and the controller's own state calls.
#include <gtest/gtest.h>

#include "InProcessHost.h"

namespace vst3unit
{
namespace
{
using namespace Steinberg;

// The saved chunk is 156 bytes. A complete save adds a 4-byte flag after it, 160 bytes in all, as
// the last two cases show.
constexpr size_t kChunkBytes = 156;

// An instance whose parameters all sit away from their defaults.
void SetDistinctValues(Instance& instance, double fraction)
{
  for (int i = 0; i < instance.Plug->NParams(); ++i)
    instance.Controller->setParamNormalized(static_cast<Vst::ParamID>(i), fraction);
}

TEST(StateStream, SaveFailsOnlyWhenAWriteReportsFailure)
{
  // A write is judged by its result alone, not by the count of bytes the stream reports.
  struct Case
  {
    const char* name;
    int failWrite;
    int shortWrite;
    bool countsWrites;
    tresult result;
    size_t bytes;
  };
  const Case cases[] = {
    {"chunk write fails", 1, 0, true, kResultFalse, 0},
    {"flag write fails", 2, 0, true, kResultFalse, kChunkBytes},
    {"chunk write short", 0, 1, true, kResultOk, kChunkBytes / 2 + 4},
    {"flag write short", 0, 2, true, kResultOk, kChunkBytes + 2},
    {"writes not counted", 0, 0, false, kResultOk, kChunkBytes + 4},
    {"every write complete", 0, 0, true, kResultOk, kChunkBytes + 4},
  };
  for (const Case& c : cases)
  {
    Instance instance;
    MemoryStream stream;
    stream.mFailWrite = c.failWrite;
    stream.mShortWrite = c.shortWrite;
    stream.mCountsWrites = c.countsWrites;
    EXPECT_EQ(instance.Component->getState(&stream), c.result) << c.name;
    EXPECT_EQ(stream.Bytes().size(), c.bytes) << c.name;
  }
}

TEST(StateStream, RestoreEndingInsideTheChunkIsRefusedAndChangesNothing)
{
  Instance source;
  SetDistinctValues(source, 0.8);
  const std::vector<char> saved = source.State();

  // Each length ends before the chunk's last byte: 0, 5, 12, 55 (12 + 8 × 5 + 3) and 155 bytes.
  for (size_t length : {size_t{0}, size_t{5}, size_t{12}, size_t{12 + 8 * 5 + 3}, kChunkBytes - 1})
  {
    Instance target;
    SetDistinctValues(target, 0.2);
    const std::vector<double> before = target.ParamValues();
    MemoryStream stream(std::vector<char>(saved.begin(), saved.begin() + static_cast<long>(length)));
    EXPECT_EQ(target.Component->setState(&stream), kResultFalse) << length << " bytes";
    EXPECT_EQ(target.ParamValues(), before) << length << " bytes";
    // Parameter 4 must still read 0.2 on the controller, so a refused restore leaves the
    // controller side alone too.
    EXPECT_DOUBLE_EQ(target.Controller->getParamNormalized(4), 0.2) << length << " bytes";
  }
}

TEST(StateStream, ChunkWithoutFlagIsAcceptedWhateverTheStreamAnswersAtItsEnd)
{
  Instance source;
  SetDistinctValues(source, 0.8);
  const std::vector<char> saved = source.State();
  // Only the first 156 bytes are kept, so the stream holds the chunk and no flag.
  const std::vector<char> chunkOnly(saved.begin(), saved.begin() + kChunkBytes);

  for (tresult atEnd : {kResultOk, kResultFalse})
  {
    Instance target;
    target.Controller->setParamNormalized(iplug::kVst3BypassParamId, 1.0);
    MemoryStream stream(chunkOnly);
    stream.mReadAtEnd = atEnd;
    // The restore must succeed both when a read at the end answers OK and when it answers
    // kResultFalse. Parameters take the source's values, and the bypass set to 1 reads 0.0, so a
    // missing flag means off.
    EXPECT_EQ(target.Component->setState(&stream), kResultOk) << atEnd;
    EXPECT_EQ(target.ParamValues(), source.ParamValues()) << atEnd;
    EXPECT_EQ(target.Controller->getParamNormalized(iplug::kVst3BypassParamId), 0.0) << atEnd;
  }
}

TEST(StateStream, ControllerStateCallsLeaveStreamAndParametersAlone)
{
  Instance source;
  SetDistinctValues(source, 0.8);
  Instance target;
  const std::vector<double> before = target.ParamValues();

  MemoryStream full(source.State());
  EXPECT_EQ(target.Controller->setState(&full), kResultOk);
  EXPECT_EQ(target.Controller->setComponentState(&full), kResultOk);
  MemoryStream empty;
  EXPECT_EQ(target.Controller->getState(&empty), kResultOk);
  // Neither stream was called even once. The controller's own state calls answer OK without
  // reading or writing, and the target's parameters do not change.
  EXPECT_EQ(full.Calls(), 0);
  EXPECT_EQ(empty.Calls(), 0);
  EXPECT_EQ(target.ParamValues(), before);
}

TEST(StateStream, NullStreamsAreInvalidArguments)
{
  Instance instance;
  // A null stream is refused for both saving and restoring.
  EXPECT_EQ(instance.Component->getState(nullptr), kInvalidArgument);
  EXPECT_EQ(instance.Component->setState(nullptr), kInvalidArgument);
}
} // namespace
} // namespace vst3unit
