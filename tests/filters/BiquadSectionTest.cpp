// BiquadSection: coefficients and magnitude responses of the cookbook designs,
// the plug-in's low-Q band-pass, state kept across redesigns, and the float32
// narrowing of the returned sample only.
#include "tests/filters/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
using filtertest::Db;
using filtertest::Magnitude;

// Every design here runs at this rate, and frequencies reach the section as fractions of it: 1 kHz
// becomes 1000 / 48000, about 0.0208.
constexpr double kRate = 48000.0;         // Hz
constexpr double kNyquist = kRate / 2.0;  // Hz

// The plug-in's band-pass: 500 Hz, Q 0.0005, no gain.
BiquadSection PluginBandPass()
{
  BiquadSection s;
  // Fc is normalised, so 500 Hz becomes about 0.0104. A Q of 0.0005 makes the pass band extremely
  // wide, and the response test below finds half-power points near 0.25 Hz and 23.8 kHz.
  s.Configure(kBiquadBandPass, 500.0 / kRate, 0.0005, 0.0);
  return s;
}

// The comparison is exact and covers only the five coefficients, not the Z1 and Z2 state.
void ExpectSameCoefficients(const BiquadSection& a, const BiquadSection& b)
{
  EXPECT_EQ(a.A0, b.A0);
  EXPECT_EQ(a.A1, b.A1);
  EXPECT_EQ(a.A2, b.A2);
  EXPECT_EQ(a.B1, b.B1);
  EXPECT_EQ(a.B2, b.B2);
}

// A test signal with content across the band.
std::vector<float> Signal(int length)
{
  std::vector<float> x(length);
  // The seed is fixed, so every call with the same length gives the same samples and failures can
  // be repeated.
  uint32_t seed = 12345u;
  for (float& v : x)
  {
    // This is a linear congruential step; unsigned wraparound makes it modulo 2^32.
    seed = seed * 1664525u + 1013904223u;
    // The top 24 bits are scaled by 2^-24 into [0, 1), then shifted down by 0.5 into [-0.5, 0.5).
    v = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
  }
  return x;
}

// The values include one near the smallest normal float and one near the largest, so the default
// coefficients must act as an exact identity through the double state and the float narrowing.
TEST(BiquadSection, DefaultPassesSamplesThrough)
{
  BiquadSection s;
  for (float x : {0.0f, 1.0f, -0.25f, 0.1f, 1e-38f, -3.4e38f})
    EXPECT_EQ(s.Tick(x), x);
}

TEST(BiquadSection, PluginBandPassCoefficients)
{
  const BiquadSection s = PluginBandPass();
  // A1 of 0 and A2 equal to -A0 give a numerator that vanishes at DC and at Nyquist. B1 and B2 are
  // the denominator terms, added as 1 + B1 z^-1 + B2 z^-2.
  EXPECT_NEAR(s.A0, 0.985, 0.0005);
  EXPECT_EQ(s.A1, 0.0);
  EXPECT_EQ(s.A2, -s.A0);
  EXPECT_NEAR(s.B1, -0.0301, 0.00005);
  EXPECT_NEAR(s.B2, -0.970, 0.0005);
}

TEST(BiquadSection, PluginBandPassResponse)
{
  const BiquadSection s = PluginBandPass();
  struct Case { double freqHz, db, tolDb; };
  // The centre is exactly 0 dB. With this tiny Q, even 1 Hz and 20 kHz lose only a fraction of a
  // dB.
  for (const Case& c : {Case{500.0, 0.0, 1e-9}, Case{1.0, -0.26, 0.005},
                        Case{20.0, -0.0007, 0.00005}, Case{20000.0, -0.014, 0.0005}})
    EXPECT_NEAR(Db(Magnitude(s, c.freqHz, kRate)), c.db, c.tolDb) << c.freqHz << " Hz";

  // This level is zero where |H| equals 1/sqrt(2), the -3 dB point. Crossing needs one end above
  // and one below, so each search runs from a far end to the 0 dB centre.
  const auto halfPower = [&](double f) { return Magnitude(s, f, kRate) - std::sqrt(0.5); };
  EXPECT_NEAR(filtertest::Crossing(halfPower, 0.01, 500.0), 0.25, 0.005);
  EXPECT_NEAR(filtertest::Crossing(halfPower, 500.0, kNyquist), 23800.0, 50.0);
}

// Every type at 1 kHz, Q 0.707, 48 kHz, at DC, at the corner and at Nyquist.
TEST(BiquadSection, ResponsesAtOneKilohertz)
{
  // A 6 dB boost is about 1.995 linear, and the cut is its reciprocal, about 0.501.
  const double boost = std::pow(10.0, 6.0 / 20.0);
  const double cut = 1.0 / boost;
  struct Case
  {
    int32_t type;
    double gainDb;
    double atDc, atFc, atNyquist;  // linear
  };
  // For the shelves, the corner gain of 6.51 dB exceeds the 6 dB shelf itself, so these rows
  // expect the overshoot rather than half gain at the corner.
  const Case cases[] = {
    {kBiquadLowPass, 0.0, 1.0, 0.707, 0.0},
    {kBiquadHighPass, 0.0, 0.0, 0.707, 1.0},
    {kBiquadBandPass, 0.0, 0.0, 1.0, 0.0},
    {kBiquadNotch, 0.0, 1.0, 0.0, 1.0},
    {kBiquadPeak, 6.0, 1.0, boost, 1.0},
    {kBiquadPeak, -6.0, 1.0, cut, 1.0},
    {kBiquadLowShelf, 6.0, boost, std::pow(10.0, 6.51 / 20.0), 1.0},
    {kBiquadLowShelf, -6.0, cut, std::pow(10.0, -6.51 / 20.0), 1.0},
    {kBiquadHighShelf, 6.0, 1.0, std::pow(10.0, 6.51 / 20.0), boost},
    {kBiquadHighShelf, -6.0, 1.0, std::pow(10.0, -6.51 / 20.0), cut},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.gainDb << " dB");
    // The constructor takes type, normalised corner, Q and gain in dB, in the same order as
    // Configure.
    const BiquadSection s(c.type, 1000.0 / kRate, 0.707, c.gainDb);
    EXPECT_NEAR(Magnitude(s, 0.0, kRate), c.atDc, 1e-9);
    // The tolerance is 0.05 % of the expected value, plus 1e-9 so that the notch's expected 0
    // still gets a usable margin.
    EXPECT_NEAR(Magnitude(s, 1000.0, kRate), c.atFc, 0.0005 * c.atFc + 1e-9);
    EXPECT_NEAR(Magnitude(s, kNyquist, kRate), c.atNyquist, 1e-9);
  }
}

// With the shelf term V K / Q at Q 0.707 a 6 dB shelf overshoots to about 7 dB.
TEST(BiquadSection, ShelfOvershootAtOneKilohertz)
{
  struct Case { int32_t type; double gainDb, peakHz, peakDb; };
  // The expected extremes lie symmetrically around 1 kHz on a log scale, since 707 × 1412 is about
  // 1000².
  const Case cases[] = {
    {kBiquadLowShelf, 6.0, 707.0, 6.97},
    {kBiquadLowShelf, -6.0, 707.0, -6.97},
    {kBiquadHighShelf, 6.0, 1412.0, 6.97},
    {kBiquadHighShelf, -6.0, 1412.0, -6.97},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.gainDb << " dB");
    const BiquadSection s(c.type, 1000.0 / kRate, 0.707, c.gainDb);
    double extremeHz = 0.0, extremeDb = 0.0;
    // The 1 Hz sweep keeps the sample with the largest absolute dB, which covers boosts and cuts
    // alike. The 1 Hz grid is why the frequency tolerance is 3 Hz.
    for (double f = 1.0; f < kNyquist; f += 1.0)
    {
      const double db = Db(Magnitude(s, f, kRate));
      if (std::fabs(db) > std::fabs(extremeDb))
      {
        extremeDb = db;
        extremeHz = f;
      }
    }
    EXPECT_NEAR(extremeHz, c.peakHz, 3.0);
    EXPECT_NEAR(extremeDb, c.peakDb, 0.005);
  }
}

// A cut of g dB is the exact inverse of a boost of g dB.
TEST(BiquadSection, CutInvertsBoost)
{
  for (int32_t type : {kBiquadPeak, kBiquadLowShelf, kBiquadHighShelf})
    for (double gainDb : {0.5, 3.0, 6.0, 18.0})
    {
      const BiquadSection boost(type, 2500.0 / kRate, 0.8, gainDb);
      const BiquadSection cut(type, 2500.0 / kRate, 0.8, -gainDb);
      // A product of 1 at every frequency means the cut's magnitude is the exact reciprocal of the
      // boost's, to 1e-12.
      for (double f : {0.0, 100.0, 1000.0, 2500.0, 7000.0, 20000.0, kNyquist})
        EXPECT_NEAR(Magnitude(boost, f, kRate) * Magnitude(cut, f, kRate), 1.0, 1e-12)
          << "type " << type << ", " << gainDb << " dB, " << f << " Hz";
    }
}

// At 0 dB numerator and denominator coincide; A0 = x * (1 / x) is 1 up to
// rounding.
TEST(BiquadSection, GainTypesAtZeroDecibelsPassThrough)
{
  for (int32_t type : {kBiquadPeak, kBiquadLowShelf, kBiquadHighShelf})
    for (double fc : {20.0 / kRate, 1000.0 / kRate, 0.45})
      for (double q : {0.0005, 0.707, 10.0})
      {
        SCOPED_TRACE(testing::Message() << "type " << type << ", fc " << fc << ", Q " << q);
        const BiquadSection s(type, fc, q, 0.0);
        // A0 is only close to 1, but A1 and A2 must equal B1 and B2 exactly. Fc of 0.45 sits close
        // to Nyquist at 0.5, and the three Q values span very wide to narrow.
        EXPECT_NEAR(s.A0, 1.0, 1e-15);
        EXPECT_EQ(s.A1, s.B1);
        EXPECT_EQ(s.A2, s.B2);
        for (double f : {50.0, 1000.0, 15000.0, kNyquist})
          EXPECT_NEAR(Magnitude(s, f, kRate), 1.0, 1e-9) << f << " Hz";
      }
}

TEST(BiquadSection, UnknownTypeKeepsCoefficients)
{
  // The minimum int32 value is included so that range checks based on negation or offset are also
  // exercised.
  for (int32_t bad : {7, -1, 100, std::numeric_limits<int32_t>::min()})
  {
    SCOPED_TRACE(testing::Message() << "type " << bad);
    const BiquadSection designed(kBiquadPeak, 1000.0 / kRate, 0.707, 6.0);

    BiquadSection viaSetType = designed;
    viaSetType.SetType(bad);
    ExpectSameCoefficients(viaSetType, designed);

    BiquadSection viaConfigure = designed;
    viaConfigure.Configure(bad, 5000.0 / kRate, 2.0, -3.0);
    ExpectSameCoefficients(viaConfigure, designed);

    // A section constructed with an unknown type must keep the default identity coefficients.
    ExpectSameCoefficients(BiquadSection(bad, 0.1, 0.707, 6.0), BiquadSection());
  }
}

// Each redesign with the values already held, run before every Tick, leaves
// the output bit for bit as without it.
TEST(BiquadSection, RedesignWithSameValuesLeavesOutputUnchanged)
{
  using Redesign = void (*)(BiquadSection&);
  // Each lambda reapplies the values the section already holds, through one of the six setter
  // paths.
  const Redesign redesigns[] = {
    [](BiquadSection& s) { s.Configure(s.Type, s.Fc, s.Q, s.PeakGainDb); },
    [](BiquadSection& s) { s.SetType(s.Type); },
    [](BiquadSection& s) { s.SetFc(s.Fc); },
    [](BiquadSection& s) { s.SetQ(s.Q); },
    [](BiquadSection& s) { s.SetPeakGain(s.PeakGainDb); },
    [](BiquadSection& s) { s.Recalculate(); },
  };
  const std::vector<float> x = Signal(256);
  for (int32_t type : {kBiquadBandPass, kBiquadLowShelf})
    for (std::size_t r = 0; r < std::size(redesigns); ++r)
    {
      // A gain of -4.5 dB is also given to the band-pass design, so every setter path gets a
      // non-zero gain to reapply.
      BiquadSection plain(type, 500.0 / kRate, 0.0005, -4.5);
      BiquadSection redesigned = plain;
      for (float v : x)
      {
        redesigns[r](redesigned);
        // Equality is bitwise. The first mismatch ends the test, so the output does not fill with
        // 256 failures.
        ASSERT_EQ(redesigned.Tick(v), plain.Tick(v)) << "type " << type << ", redesign " << r;
      }
    }
}

// The redesigns change the type, corner, Q or gain to values different from the current design. Z1
// and Z2 must still survive each one unchanged.
TEST(BiquadSection, DesignKeepsState)
{
  using Redesign = void (*)(BiquadSection&);
  const Redesign redesigns[] = {
    [](BiquadSection& s) { s.Configure(kBiquadHighShelf, 0.2, 3.0, 6.0); },
    [](BiquadSection& s) { s.SetType(kBiquadNotch); },
    [](BiquadSection& s) { s.SetFc(0.3); },
    [](BiquadSection& s) { s.SetQ(5.0); },
    [](BiquadSection& s) { s.SetPeakGain(-6.0); },
  };
  for (std::size_t r = 0; r < std::size(redesigns); ++r)
  {
    BiquadSection s = PluginBandPass();
    for (float v : Signal(16))
      s.Tick(v);
    const double z1 = s.Z1, z2 = s.Z2;
    // A zero state would let the test pass trivially, so it must be non-zero after the 16 samples.
    ASSERT_NE(z1, 0.0);
    redesigns[r](s);
    EXPECT_EQ(s.Z1, z1) << "redesign " << r;
    EXPECT_EQ(s.Z2, z2) << "redesign " << r;
  }
}

// The state carries the float64 output; only the returned sample is float32.
TEST(BiquadSection, OnlyTheReturnedSampleIsNarrowed)
{
  BiquadSection s = PluginBandPass();
  const float x = 0.3f;
  // From a zero state, the first output is A0 × x plus a Z1 of 0.
  const double y = s.A0 * x;
  // The test needs a y that float cannot hold exactly, otherwise the narrowing could not be
  // observed.
  ASSERT_NE(static_cast<double>(static_cast<float>(y)), y);

  EXPECT_EQ(s.Tick(x), static_cast<float>(y));
  // Both states are built from the double y, not from the float that Tick returned.
  EXPECT_EQ(s.Z1, s.A1 * x - s.B1 * y);
  EXPECT_EQ(s.Z2, s.A2 * x - s.B2 * y);
}

// Tick realises the response its coefficients describe.
TEST(BiquadSection, SineThroughTickMatchesResponse)
{
  struct Case { int32_t type; double gainDb; };
  for (const Case& c : {Case{kBiquadLowPass, 0.0}, Case{kBiquadNotch, 0.0},
                        Case{kBiquadPeak, -6.0}, Case{kBiquadHighShelf, 6.0}})
  {
    // A 48-sample period at 48 kHz is a 1 kHz tone, off the 1.5 kHz corner. The float input and
    // output round trip limits agreement, hence the looser 1e-5 tolerance.
    BiquadSection s(c.type, 1500.0 / kRate, 0.9, c.gainDb);
    const double expected = Magnitude(s, 1000.0, kRate);
    const double measured = filtertest::SineGain(
      [&](double x) { return static_cast<double>(s.Tick(static_cast<float>(x))); }, 48);
    EXPECT_NEAR(measured, expected, 1e-5) << "type " << c.type;
  }
}
}  // namespace
