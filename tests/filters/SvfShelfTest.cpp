// SvfShelf: shelf coefficients and responses, the nine modes at Q 2, the 0 dB
// pass-through, unknown modes, and integrator states kept across redesigns.
#include "tests/filters/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
using filtertest::Db;
using filtertest::Magnitude;

// All designs here run at this one sample rate.
constexpr double kRate = 48000.0;  // Hz
// This one Q is used for every shelf design in this file.
constexpr double kShelfQ = 0.307;

// A record with A and SqrtA set for a gain in dB, then designed.
SvfShelf Designed(double gainDb, double cutoffHz, double q, int32_t mode)
{
  SvfShelf f;
  // A is the square root of the linear gain: 6 dB gives A of about 1.413 and A² of about 1.995.
  f.A = std::pow(10.0, gainDb / 40.0);
  f.SqrtA = std::sqrt(f.A);
  // SvfCoefficients takes no gain argument and leaves A and SqrtA unchanged, so both must be set
  // before it is called.
  f.SvfCoefficients(cutoffHz, q, mode, kRate);
  return f;
}

bool SameBits(const SvfShelf& a, const SvfShelf& b)
{
  // The whole record is compared byte for byte, so any changed field fails the check, states
  // included.
  return std::memcmp(&a, &b, sizeof(SvfShelf)) == 0;
}

double TestSample(int n)
{
  // This is a fixed mix of two sinusoids, so every call with the same n gives the same sample.
  return std::sin(0.37 * n) + 0.25 * std::cos(2.9 * n);
}

TEST(SvfShelf, ShelvesAtZeroDecibelsPassThrough)
{
  for (int32_t mode : {kSvfLowShelf, kSvfHighShelf})
    for (double cutoffHz : {20.0, 1000.0, 15000.0})
    {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << cutoffHz << " Hz");
      SvfShelf f = Designed(0.0, cutoffHz, kShelfQ, mode);
      EXPECT_EQ(f.M0, 1.0);
      EXPECT_EQ(f.M1, 0.0);
      EXPECT_EQ(f.M2, 0.0);
      for (int n = 0; n < 64; ++n)
        ASSERT_EQ(f.Tick(TestSample(n)), TestSample(n));
      // The integrators still move while the 0 / 0 mix hides them, so the section really runs at 0
      // dB rather than bypassing.
      EXPECT_NE(f.Ic1, 0.0);
      EXPECT_NE(f.Ic2, 0.0);
    }
}

TEST(SvfShelf, ShelfCoefficients)
{
  const SvfShelf low = Designed(6.0, 100.0, kShelfQ, kSvfLowShelf);
  EXPECT_NEAR(low.C1, 0.982, 0.0005);
  EXPECT_NEAR(low.C2, 0.00541, 0.000005);
  EXPECT_NEAR(low.C3, 0.0000298, 0.00000005);
  EXPECT_EQ(low.M0, 1.0);
  EXPECT_NEAR(low.M1, 1.34, 0.005);
  EXPECT_NEAR(low.M2, 0.995, 0.0005);

  const double a2 = std::pow(10.0, 6.0 / 20.0);
  const SvfShelf high = Designed(6.0, 10000.0, kShelfQ, kSvfHighShelf);
  // The high shelf mixes M0 = A² and M2 = 1 - A². At 6 dB that is about 1.995 and -0.995.
  EXPECT_DOUBLE_EQ(high.M0, a2);
  EXPECT_NEAR(high.M1, -1.90, 0.005);
  EXPECT_DOUBLE_EQ(high.M2, 1.0 - a2);
  EXPECT_NEAR(high.M2, -0.995, 0.0005);
}

// Full gain at one end, half of it (in dB) at the cutoff, none at the other
// end, monotonic in between; a cut mirrors the boost in dB.
TEST(SvfShelf, ShelfResponses)
{
  struct Case { int32_t mode; double cutoffHz, gainDb, atDcDb, atCutoffDb, atNyquistDb; };
  const Case cases[] = {
    {kSvfLowShelf, 100.0, 6.0, 6.0, 3.0, 0.0},
    {kSvfLowShelf, 100.0, -6.0, -6.0, -3.0, 0.0},
    {kSvfHighShelf, 10000.0, 6.0, 0.0, 3.0, 6.0},
    {kSvfHighShelf, 10000.0, -6.0, 0.0, -3.0, -6.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", " << c.gainDb << " dB");
    const SvfShelf f = Designed(c.gainDb, c.cutoffHz, kShelfQ, c.mode);
    const SvfShelf mirror = Designed(-c.gainDb, c.cutoffHz, kShelfQ, c.mode);
    EXPECT_NEAR(Db(Magnitude(f, 0.0, kRate)), c.atDcDb, 1e-9);
    EXPECT_NEAR(Db(Magnitude(f, c.cutoffHz, kRate)), c.atCutoffDb, 1e-9);
    EXPECT_NEAR(Db(Magnitude(f, kRate / 2.0, kRate)), c.atNyquistDb, 1e-9);

    // The direction is +1 when the shelf's gain rises toward Nyquist and -1 when it falls.
    const double direction = (c.atNyquistDb > c.atDcDb) ? 1.0 : -1.0;
    double previousDb = Db(Magnitude(f, 0.0, kRate));
    for (double hz = 10.0; hz <= kRate / 2.0; hz += 10.0)
    {
      const double db = Db(Magnitude(f, hz, kRate));
      // Each 10 Hz step may not move against the expected direction by more than 1e-12 dB.
      ASSERT_GE(direction * (db - previousDb), -1e-12) << hz << " Hz";
      // The mirrored design must give exactly the negated dB at every point of the sweep.
      ASSERT_NEAR(Db(Magnitude(mirror, hz, kRate)), -db, 1e-9) << hz << " Hz";
      previousDb = db;
    }
  }
}

// Every mode at 1 kHz, Q 2, 48 kHz; the bell with A = 10^(6/40).
TEST(SvfShelf, ModesAtQTwo)
{
  // Designed turns 6 dB into A = 10^(6/40), so the bell's centre gain A² equals 10^(6/20).
  const double bell = std::pow(10.0, 6.0 / 20.0);
  struct Case { int32_t mode; double atDc, atCutoff, atNyquist; };
  const Case cases[] = {
    {kSvfLowPass, 1.0, 2.0, 0.0},   {kSvfBandPass, 0.0, 2.0, 0.0}, {kSvfHighPass, 0.0, 2.0, 1.0},
    {kSvfNotch, 1.0, 0.0, 1.0},     {kSvfPeak, 1.0, 4.0, 1.0},     {kSvfAllPass, 1.0, 1.0, 1.0},
    {kSvfBell, 1.0, bell, 1.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode);
    const SvfShelf f = Designed(6.0, 1000.0, 2.0, c.mode);
    EXPECT_NEAR(Magnitude(f, 0.0, kRate), c.atDc, 1e-9);
    EXPECT_NEAR(Magnitude(f, 1000.0, kRate), c.atCutoff, 1e-9);
    EXPECT_NEAR(Magnitude(f, kRate / 2.0, kRate), c.atNyquist, 1e-9);
  }

  const SvfShelf allPass = Designed(0.0, 1000.0, 2.0, kSvfAllPass);
  // The all-pass is checked for a magnitude of 1 in 250 Hz steps across the whole band.
  for (double hz = 0.0; hz <= kRate / 2.0; hz += 250.0)
    EXPECT_NEAR(Magnitude(allPass, hz, kRate), 1.0, 1e-12) << hz << " Hz";
}

// The bell's damping 1 / (Q A) makes a cut the exact inverse of the boost.
TEST(SvfShelf, BellCutInvertsBoost)
{
  for (double gainDb : {1.5, 6.0, 15.0})
  {
    const SvfShelf boost = Designed(gainDb, 2000.0, 0.7, kSvfBell);
    const SvfShelf cut = Designed(-gainDb, 2000.0, 0.7, kSvfBell);
    // The product must be 1 at DC, at Nyquist and at points on both sides of the 2 kHz centre.
    for (double hz : {0.0, 500.0, 1000.0, 2000.0, 4000.0, 12000.0, kRate / 2.0})
      EXPECT_NEAR(Magnitude(boost, hz, kRate) * Magnitude(cut, hz, kRate), 1.0, 1e-12)
        << gainDb << " dB, " << hz << " Hz";
  }
}

TEST(SvfShelf, UnknownModeChangesNothing)
{
  SvfShelf designed = Designed(6.0, 100.0, kShelfQ, kSvfLowShelf);
  // This Tick(0.5) leaves non-zero states, so the check also covers a record already in use.
  designed.Tick(0.5);
  for (const SvfShelf& start : {SvfShelf{}, designed})
    for (int32_t bad : {9, -1, 100, std::numeric_limits<int32_t>::min()})
    {
      SvfShelf f = start;
      // Unknown modes must leave the record byte-identical, coefficients included, whether it
      // starts fresh or already designed.
      f.SvfCoefficients(1000.0, 2.0, bad, kRate);
      EXPECT_TRUE(SameBits(f, start)) << "mode " << bad;
    }
}

// Design writes the six coefficients and nothing else.
TEST(SvfShelf, DesignKeepsStatesAndGain)
{
  SvfShelf f = Designed(6.0, 100.0, kShelfQ, kSvfLowShelf);
  for (int n = 0; n < 16; ++n)
    f.Tick(TestSample(n));
  SvfShelf redesigned = f;
  // The cutoff, Q, mode and sample rate all change here, to exercise every input of the design.
  redesigned.SvfCoefficients(5000.0, 0.9, kSvfHighShelf, 44100.0);

  // The expected record is the old one with only the six new coefficients copied in. A change to a
  // state, to A or to SqrtA would break the byte match.
  SvfShelf expected = f;
  expected.C1 = redesigned.C1;
  expected.C2 = redesigned.C2;
  expected.C3 = redesigned.C3;
  expected.M0 = redesigned.M0;
  expected.M1 = redesigned.M1;
  expected.M2 = redesigned.M2;
  EXPECT_TRUE(SameBits(redesigned, expected));
}

TEST(SvfShelf, RedesignWithSameValuesLeavesOutputUnchanged)
{
  for (int32_t mode : {kSvfLowShelf, kSvfHighShelf})
  {
    SvfShelf plain = Designed(-4.5, 3000.0, kShelfQ, mode);
    SvfShelf redesigned = plain;
    for (int n = 0; n < 256; ++n)
    {
      // The record is redesigned with identical values before every sample, and the output must
      // stay bit-equal.
      redesigned.SvfCoefficients(3000.0, kShelfQ, mode, kRate);
      ASSERT_EQ(redesigned.Tick(TestSample(n)), plain.Tick(TestSample(n))) << "mode " << mode << ", sample " << n;
    }
  }
}

// Tick realises the response its coefficients describe.
TEST(SvfShelf, SineThroughTickMatchesResponse)
{
  for (int32_t mode : {kSvfLowShelf, kSvfHighShelf, kSvfBandPass})
  {
    // The 48-sample period gives 1 kHz against a 1.5 kHz cutoff. Tick stays in double, so 1e-9 is
    // tight enough.
    SvfShelf f = Designed(6.0, 1500.0, kShelfQ, mode);
    const double expected = Magnitude(f, 1000.0, kRate);
    EXPECT_NEAR(filtertest::SineGain([&](double x) { return f.Tick(x); }, 48), expected, 1e-9) << "mode " << mode;
  }
}
}  // namespace
