// Audio processing: bit-exact agreement with a reference written from the
// formulas, Link, Mid-Side, bypass, block boundaries, in-place buffers, the
// anti-denormal offset, mono, and recovery from non-finite input and from band
// frequencies at or above half the sample rate.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "PelmorTestHost.h"
#include "ReferenceEqualiser.h"

namespace
{

using pelmor_test::MakeTestSignal;
using pelmor_test::PelmorTestAccess;
using pelmor_test::PelmorTestHost;
using pelmor_test::StereoSignal;

// Number of samples whose bits differ.
int BitDifferences(const std::vector<double>& a, const std::vector<double>& b)
{
  if (a.size() != b.size())
    return -1;
  // Compares raw bit patterns, so -0.0 against 0.0 counts as a difference and two NaNs with
  // identical bits count as equal, unlike ==.
  int n = 0;
  for (size_t i = 0; i < a.size(); ++i)
    n += std::bit_cast<uint64_t>(a[i]) != std::bit_cast<uint64_t>(b[i]);
  return n;
}

// Checks each channel on its own line so a failure names the channel.
void ExpectSameBits(const StereoSignal& a, const StereoSignal& b)
{
  EXPECT_EQ(BitDifferences(a.Left, b.Left), 0);
  EXPECT_EQ(BitDifferences(a.Right, b.Right), 0);
}

// Widens the integer steps to the doubles the host's parameter setter takes.
std::vector<double> AsValues(const reference::Steps& steps)
{
  return std::vector<double>(steps.begin(), steps.end());
}

// Every gain and both output gains at step 10 (0 dB in the gain table), every frequency at step 0,
// both bypass steps 1 (processing), Mid-Side off and Link on.
const reference::Steps kDefaultSteps = {10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 0, 0, 10, 10, 1, 1, 0, 1};
// Link (index 17) is 0 in kUnlinked and kUnlinkedMidSide, so the two strips keep different
// settings; the other sets vary Mid-Side (16) and the bypass steps (14, 15).
const reference::Steps kUnlinked = {14, 3, 4, 1, 20, 0, 3, 5, 2, 19, 5, 0, 8, 13, 1, 1, 0, 0};
const reference::Steps kUnlinkedMidSide = {0, 20, 5, 2, 6, 17, 5, 1, 20, 7, 1, 5, 20, 0, 1, 1, 1, 0};
const reference::Steps kLinkedBypassRight = {17, 2, 2, 5, 9, 1, 4, 0, 13, 20, 3, 1, 11, 2, 1, 0, 0, 1};
const reference::Steps kBypassLeftMidSide = {12, 8, 1, 3, 16, 4, 2, 2, 5, 9, 4, 2, 10, 6, 0, 1, 1, 0};

TEST(PelmorProcessingTest, MatchesTheReferenceBitForBit)
{
  const struct
  {
    const char* Name;
    reference::Steps Steps;
    double Rate;
    int Block;
  } cases[] = {
    {"defaults", kDefaultSteps, 48000, 64},
    {"unlinked", kUnlinked, 44100, 37},
    {"mid-side", kUnlinkedMidSide, 96000, 512},
    {"linked, right bypassed", kLinkedBypassRight, 48000, 1},
    {"left bypassed, mid-side", kBypassLeftMidSide, 192000, 333},
    {"highest frequencies", {20, 0, 5, 5, 0, 20, 5, 5, 20, 0, 5, 5, 10, 10, 1, 1, 0, 0}, 44100, 128},
    // Shelves just below half the rate are designed at their own frequency.
    {"15 kHz shelf at 30.3 kHz", {14, 6, 2, 3, 16, 4, 5, 4, 20, 0, 5, 5, 10, 12, 1, 1, 0, 0}, 30300, 256},
    {"12 kHz shelf at 24.2 kHz", {8, 12, 1, 0, 3, 18, 3, 5, 0, 20, 4, 4, 11, 9, 1, 1, 1, 0}, 24200, 100},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.Name);
    // 3000 frames: with block 37 that is 81 full blocks and a final block of 3.
    const StereoSignal input = MakeTestSignal(3000);
    PelmorTestHost host(c.Rate, 4096);
    host.SetParams(AsValues(c.Steps));
    const StereoSignal output = host.Process(input, c.Block);

    // The reference gets the same block split as the plug-in, because its Link copy and
    // coefficient design run once per ProcessBlock call.
    reference::Equaliser equaliser(c.Rate);
    // A mutable copy, since the reference's Link copy writes into the steps it is handed.
    reference::Steps steps = c.Steps;
    StereoSignal expected = input;
    for (int start = 0; start < input.Frames(); start += c.Block)
    {
      // min trims the last block to the frames left, e.g. 3000 - 2997 = 3 for block 37.
      const int n = std::min(c.Block, input.Frames() - start);
      equaliser.ProcessBlock(steps, &input.Left[start], &input.Right[start], &expected.Left[start],
                             &expected.Right[start], n);
    }
    // Bit equality, not a tolerance: the plug-in must perform the same operations in the same
    // order as the reference.
    ExpectSameBits(output, expected);
  }
}

TEST(PelmorProcessingTest, LinkCopiesTheLeftHandParameters)
{
  // The host takes ownership through the unique_ptr; probe stays a borrowed pointer for reaching
  // into the instance.
  pelmor_test::ProbePelmor* probe = new pelmor_test::ProbePelmor;
  PelmorTestHost host(std::unique_ptr<Pelmor>(probe), 48000, 512);
  // With the editor marked open, a Link copy has to schedule an editor refresh.
  probe->EditorOpen = true;
  host.SetParams(AsValues(kUnlinked));
  host.SetParam(kMidSide, 1);
  host.SetParam(kBypassLeft, 0);
  host.SetParam(kLink, 1);
  const StereoSignal input = MakeTestSignal(64);
  host.Process(input, 64);
  // Pairs (0,1) to (14,15): each right-hand parameter, and the plug-in's converted copy of it,
  // must equal its left-hand twin; 16 and 17 have no twin.
  for (int left = 0; left < 16; left += 2)
  {
    EXPECT_EQ(host.ParamValue(left + 1), host.ParamValue(left)) << left;
    EXPECT_EQ(PelmorTestAccess::MemberCopy(*probe, left + 1), PelmorTestAccess::MemberCopy(*probe, left)) << left;
  }
  // Mid-Side and Link are shared, so the copy leaves them as they were set.
  EXPECT_EQ(host.ParamValue(kMidSide), 1.0);
  EXPECT_EQ(host.ParamValue(kLink), 1.0);

  // The refresh is taken once, by the next idle tick, on the main thread.
  EXPECT_TRUE(probe->EditorUpdates.empty());
  // The first tick delivers one update per parameter; the second adds none, so the refresh is
  // consumed once, not repeated per tick.
  probe->OnIdleTick();
  EXPECT_EQ(probe->EditorUpdates.size(), static_cast<size_t>(kNumParams));
  probe->OnIdleTick();
  EXPECT_EQ(probe->EditorUpdates.size(), static_cast<size_t>(kNumParams));

  // Bypass Left off with Link on passes the right input through too.
  const StereoSignal output = host.Process(input, 64);
  // Bypass Left was 0 and Link copied it to Bypass Right, so the right output is the raw input.
  EXPECT_EQ(BitDifferences(output.Right, input.Right), 0);

  // Link off: nothing is copied and no refresh is requested.
  probe->OnIdleTick();
  // The tick above drains anything left from the earlier Process, so after clearing, any entry
  // would come from the Link-off block alone.
  probe->EditorUpdates.clear();
  host.SetParam(kLink, 0);
  // Step 3 differs from the left twin's, so a copy during Process would show.
  host.SetParam(kMidGainRight, 3);
  host.Process(input, 64);
  probe->OnIdleTick();
  EXPECT_EQ(host.ParamValue(kMidGainRight), 3.0);
  EXPECT_TRUE(probe->EditorUpdates.empty());
}

TEST(PelmorProcessingTest, MidSideEqualsLeftRightWithEqualStrips)
{
  const StereoSignal input = MakeTestSignal(4000);
  reference::Steps steps = kUnlinked;
  // Link on makes both strips identical, which is what lets the Mid-Side encode and decode around
  // the chain cancel out.
  steps[kLink] = 1;
  PelmorTestHost plain(48000, 512);
  plain.SetParams(AsValues(steps));
  steps[kMidSide] = 1;
  PelmorTestHost midSide(48000, 512);
  midSide.SetParams(AsValues(steps));
  const StereoSignal a = plain.Process(input, 512);
  const StereoSignal b = midSide.Process(input, 512);
  for (int i = 0; i < input.Frames(); ++i)
  {
    // A tolerance is needed because the band-pass rounds to float32 and Mid-Side rounds different
    // sums.
    EXPECT_NEAR(a.Left[i], b.Left[i], 1e-6);
    EXPECT_NEAR(a.Right[i], b.Right[i], 1e-6);
  }
}

TEST(PelmorProcessingTest, BypassedChannelsPassTheirInputBitForBit)
{
  StereoSignal input = MakeTestSignal(1000);
  // These values catch a bypass that still adds and removes the offset: (-0.0 + d) - d gives +0.0,
  // which the bit comparison sees.
  input.Left[10] = 1e300;
  input.Right[20] = -0.0;
  const struct
  {
    int BypassLeft;
    int BypassRight;
    int MidSide;
  } cases[] = {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}};
  // The Mid-Side cases require a bypassed side to output its own raw input, not a decoded one.
  for (const auto& c : cases)
  {
    PelmorTestHost host(48000, 256);
    reference::Steps steps = kUnlinked;
    steps[kBypassLeft] = c.BypassLeft;
    steps[kBypassRight] = c.BypassRight;
    steps[kMidSide] = c.MidSide;
    host.SetParams(AsValues(steps));
    const StereoSignal output = host.Process(input, 256);
    // A bypass step of 0 passes that channel through, as in the reference's choice between the
    // processed sample and the input.
    if (!c.BypassLeft)
    {
      EXPECT_EQ(BitDifferences(output.Left, input.Left), 0);
    }
    if (!c.BypassRight)
    {
      EXPECT_EQ(BitDifferences(output.Right, input.Right), 0);
    }
  }
}

TEST(PelmorProcessingTest, BlockBoundariesAndBuffersDoNotChangeTheOutput)
{
  const StereoSignal input = MakeTestSignal(2048);
  // Processes the whole input for a given host maximum block, call block size and buffer kind, and
  // returns doubles.
  auto run = [&](int maxBlock, int block, bool inPlace, bool float32) {
    PelmorTestHost host(48000, maxBlock);
    host.SetParams(AsValues(kUnlinkedMidSide));
    if (float32)
    {
      std::vector<float> left(input.Left.begin(), input.Left.end());
      std::vector<float> right(input.Right.begin(), input.Right.end());
      float* buffers[] = {left.data(), right.data()};
      // The float32 path calls the plug-in directly, in place, in one 2048-frame call.
      host.Plugin().ProcessFloat32(buffers, buffers, input.Frames());
      return StereoSignal{std::vector<double>(left.begin(), left.end()),
                          std::vector<double>(right.begin(), right.end())};
    }
    if (!inPlace)
      return host.Process(input, block);
    StereoSignal signal = input;
    host.ProcessInPlace(signal, block);
    return signal;
  };
  // Baseline: one block covering the whole signal.
  const StereoSignal whole = run(2048, 2048, false, false);
  ExpectSameBits(run(2048, 1024, false, false), whole); // two blocks of n, one of 2n
  // 7 does not divide 2048 (292 × 7 = 2044), so this also covers a final block of 4.
  ExpectSameBits(run(4096, 7, false, false), whole);
  ExpectSameBits(run(2048, 2048, true, false), whole);  // in place
  ExpectSameBits(run(300, 2048, false, false), whole);  // longer than the block size

  // float32 host buffers: the float64 result of the float32-rounded input, rounded.
  StereoSignal rounded = input;
  // Expected float32 result: input rounded to float, processed in double, output rounded to float;
  // any other order changes the last bits.
  for (auto* channel : {&rounded.Left, &rounded.Right})
    for (double& x : *channel)
      x = static_cast<float>(x);
  PelmorTestHost host(48000, 2048);
  host.SetParams(AsValues(kUnlinkedMidSide));
  StereoSignal expected = host.Process(rounded, 2048);
  for (auto* channel : {&expected.Left, &expected.Right})
    for (double& x : *channel)
      x = static_cast<float>(x);
  ExpectSameBits(run(2048, 2048, false, true), expected);
}

TEST(PelmorProcessingTest, OffsetSignAlternatesAcrossBlocks)
{
  // At 0 dB everywhere each output is bandpass(float(x + d)) - d with
  // d = (-1)^k 1e-15 for the k-th sample ever processed.
  PelmorTestHost host(48000, 64);
  // Only Link is changed; every other parameter keeps its default, where both shelves, the bell
  // and the output gains reduce to exact identities, leaving just the band-pass.
  host.SetParam(kLink, 0);
  // A zero-length block in the middle must not advance the sign sequence.
  const int sizes[] = {3, 0, 1, 64, 10};
  reference::BandPass bandPass;
  // Must mirror the plug-in's band-pass design at 48 kHz.
  bandPass.Design(500.0 / 48000.0, 0.0005);
  // Counts samples over all blocks; the offset is stored as +1e-15 and flipped before use, so k =
  // 1 gets -1e-15.
  int k = 0;
  for (int n : sizes)
  {
    // One element beyond n lets the test check that nothing is written past the block.
    std::vector<double> zeros(static_cast<size_t>(n) + 1, 0.0), left(zeros.size()), right(zeros.size());
    // Both inputs read the same zero buffer; only the left output is checked.
    double* ins[] = {zeros.data(), zeros.data()};
    double* outs[] = {left.data(), right.data()};
    host.ProcessBlock(ins, outs, n);
    for (int i = 0; i < n; ++i)
    {
      ++k;
      const double d = (k % 2 ? -1.0 : 1.0) * 1e-15;
      // Mirrors the chain: float(d) into the band-pass, the result widened, then the offset
      // removed.
      const double expected = static_cast<double>(bandPass.Tick(static_cast<float>(d))) - d;
      EXPECT_EQ(std::bit_cast<uint64_t>(left[i]), std::bit_cast<uint64_t>(expected)) << "sample " << k;
    }
    EXPECT_EQ(left[static_cast<size_t>(n)], 0.0); // nothing past the block
  }
}

TEST(PelmorProcessingTest, ResetAndZeroFrameBlocksKeepTheStates)
{
  const StereoSignal input = MakeTestSignal(512);
  PelmorTestHost straight(48000, 256);
  straight.SetParams(AsValues(kUnlinked));
  // Uninterrupted run: two 256-frame blocks.
  const StereoSignal expected = straight.Process(input, 256);

  PelmorTestHost interrupted(48000, 256);
  interrupted.SetParams(AsValues(kUnlinked));
  StereoSignal output = input;
  double* first[] = {output.Left.data(), output.Right.data()};
  // Processed in place through pointers into output.
  interrupted.ProcessBlock(first, first, 256);
  // OnReset, a zero-frame call and a SetSampleRate with the same rate between the halves must
  // leave the filter states intact, or the second half would differ.
  interrupted.Plugin().OnReset();
  interrupted.ProcessBlock(first, first, 0);
  interrupted.SetSampleRate(48000, 128);
  double* second[] = {output.Left.data() + 256, output.Right.data() + 256};
  interrupted.ProcessBlock(second, second, 256);
  ExpectSameBits(output, expected);
}

TEST(PelmorProcessingTest, MonoLeftDependsOnlyOnTheLeftInput)
{
  const StereoSignal input = MakeTestSignal(1500);
  PelmorTestHost stereo(48000, 512);
  // kUnlinked has Mid-Side off, so the stereo left output depends only on the left input.
  stereo.SetParams(AsValues(kUnlinked));
  const StereoSignal expected = stereo.Process(input, 500);

  PelmorTestHost mono(48000, 512);
  mono.SetParams(AsValues(kUnlinked));
  // One input and one output channel.
  mono.SetChannelLayout(1, 1);
  std::vector<double> left = input.Left, out(1500);
  // Same 500-frame split as the stereo run.
  for (int start = 0; start < 1500; start += 500)
  {
    double* ins[] = {left.data() + start};
    double* outs[] = {out.data() + start};
    mono.ProcessBlock(ins, outs, 500);
  }
  EXPECT_EQ(BitDifferences(out, expected.Left), 0);
}

TEST(PelmorProcessingTest, MonoAfterStereoHearsNoStaleSecondInput)
{
  // Two instances with the same history, one fed float32 stereo blocks (whose
  // second input goes through scratch), the other float64; then both mono with
  // mid-side on, where strip B's input reaches the output.
  reference::Steps steps = kUnlinkedMidSide;
  PelmorTestHost viaScratch(48000, 256);
  PelmorTestHost direct(48000, 256);
  viaScratch.SetParams(AsValues(steps));
  direct.SetParams(AsValues(steps));
  // 0.5 and 0.75 are exact in float32, so both instances build identical histories.
  std::vector<float> left32(256, 0.5f), right32(256, 0.75f);
  float* ins32[] = {left32.data(), right32.data()};
  viaScratch.Plugin().ProcessFloat32(ins32, ins32, 256);
  std::vector<double> left64(256, 0.5), right64(256, 0.75);
  double* ins64[] = {left64.data(), right64.data()};
  direct.ProcessBlock(ins64, ins64, 256);

  // If the float32 path left its earlier 0.75 block behind as a second input, a would differ from
  // b.
  viaScratch.SetChannelLayout(1, 1);
  direct.SetChannelLayout(1, 1);
  const StereoSignal input = MakeTestSignal(256);
  std::vector<double> a = input.Left, b = input.Left;
  double* inA[] = {a.data()};
  double* inB[] = {b.data()};
  viaScratch.ProcessBlock(inA, inA, 256);
  direct.ProcessBlock(inB, inB, 256);
  EXPECT_EQ(BitDifferences(a, b), 0);
}

TEST(PelmorProcessingTest, NonFiniteInputRecoversOneBlockLater)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // 1e308 is finite but close enough to the largest double that the +6 dB gains in the chain can
  // push it past it.
  for (double bad : {nan, inf, -inf, 1e308})
  {
    PelmorTestHost host(48000, 64);
    host.SetParams(AsValues(kUnlinkedMidSide));
    StereoSignal input = MakeTestSignal(64 * 4);
    // The bad samples fall at 5 and 6 inside the second 64-frame block.
    input.Left[64 + 5] = bad;
    input.Left[64 + 6] = bad;
    const StereoSignal output = host.Process(input, 64);
    // Only the blocks after the damaged one (frames 128 to 255) must be finite; the damaged block
    // is not checked.
    for (int i = 128; i < 256; ++i)
    {
      ASSERT_TRUE(std::isfinite(output.Left[i])) << bad << " at " << i;
      ASSERT_TRUE(std::isfinite(output.Right[i])) << bad << " at " << i;
    }
    // After recovery the strips behave like freshly cleared filters, not like NaN.
    EXPECT_LT(std::fabs(output.Left[255]), 4.0);
  }
}

TEST(PelmorProcessingTest, EveryBandStaysStableAtAnySampleRate)
{
  // Every band at -6 or +6 dB and at its highest or lowest frequency steps; the second set adds +6
  // dB output gain and Mid-Side.
  const reference::Steps extremes[] = {
    {20, 0, 5, 5, 20, 0, 5, 5, 20, 0, 5, 5, 10, 10, 1, 1, 0, 0},
    {0, 20, 0, 4, 0, 20, 0, 4, 0, 20, 0, 4, 20, 20, 1, 1, 1, 0},
  };
  // Rates at, just below and just above twice each band frequency, then a sweep.
  std::vector<double> rates = {1.0,     500.0,   1000.0,  1001.0,  13999.0, 14000.0, 14001.0,
                               23999.0, 24000.0, 24200.0, 29999.0, 30000.0, 30001.0, 30300.0};
  // Geometric sweep in 2 % steps from 8 kHz to 384 kHz.
  for (double rate = 8000.0; rate <= 384000.0; rate *= 1.02)
    rates.push_back(rate);
  for (double rate : rates)
  {
    for (const auto& steps : extremes)
    {
      PelmorTestHost host(rate, 1024);
      host.SetParams(AsValues(steps));
      StereoSignal input = MakeTestSignal(8192);
      input.Left[0] = input.Right[0] = 1.0; // an impulse on top of the signal
      const StereoSignal output = host.Process(input, 1024);
      double peak = 0.0;
      for (int i = 0; i < output.Frames(); ++i)
      {
        // ASSERT ends the test at the first non-finite sample instead of reporting every one.
        ASSERT_TRUE(std::isfinite(output.Left[i]) && std::isfinite(output.Right[i])) << rate;
        peak = std::max({peak, std::fabs(output.Left[i]), std::fabs(output.Right[i])});
      }
      // A finite but growing output would still fail this bound.
      EXPECT_LT(peak, 20.0) << rate;
    }
  }
}

} // namespace
