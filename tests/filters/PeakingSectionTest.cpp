// PeakingSection: the prescribed-Nyquist bell's coefficients, its gains at the
// centre, DC and Nyquist and its band edges, the 0 dB identity, and state kept
// across redesigns.
#include "tests/filters/Response.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
using filtertest::Magnitude;

PeakingSection Designed(double gainDb, double centreHz, double q, double sampleRateHz)
{
  PeakingSection s;
  s.SampleRate = sampleRateHz;
  s.SetPeak(gainDb, centreHz, q);
  return s;
}

TEST(PeakingSection, FreshSectionOutputsZero)
{
  PeakingSection s;
  for (double x : {1.0, -0.5, 1e300, 0.0, 3.0})
    EXPECT_EQ(s.Tick(x), 0.0);
}

// At 0 dB the design is the identity whatever the centre, Q and rate,
// including values the general formulas cannot take.
TEST(PeakingSection, ZeroDecibelsIsIdentity)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case { double centreHz, q, sampleRateHz; };
  const Case cases[] = {
    {1000.0, 0.5, 48000.0}, {20.0, 0.5, 8000.0}, {30000.0, 0.5, 44100.0},
    {1000.0, 0.5, 0.0},     {1000.0, 0.0, 48000.0}, {0.0, 0.5, 48000.0}, {nan, nan, nan},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.centreHz << " Hz, Q " << c.q << ", " << c.sampleRateHz << " Hz");
    PeakingSection s = Designed(0.0, c.centreHz, c.q, c.sampleRateHz);
    EXPECT_EQ(s.Num0, 1.0);
    EXPECT_EQ(s.Num1, 0.0);
    EXPECT_EQ(s.Num2, 0.0);
    EXPECT_EQ(s.Den1, 0.0);
    EXPECT_EQ(s.Den2, 0.0);

    EXPECT_EQ(s.Tick(0.25), 0.25);
    EXPECT_EQ(s.Tick(-0.75), -0.75);
    EXPECT_EQ(s.X1, -0.75);
    EXPECT_EQ(s.X2, 0.25);
    EXPECT_EQ(s.Y1, -0.75);
    EXPECT_EQ(s.Y2, 0.25);
  }
}

TEST(PeakingSection, BoostCoefficients)
{
  const PeakingSection s = Designed(6.0, 1000.0, 0.5, 48000.0);
  EXPECT_NEAR(s.Num0, 1.09, 0.005);
  EXPECT_NEAR(s.Num1, -1.83, 0.005);
  EXPECT_NEAR(s.Num2, 0.752, 0.0005);
  EXPECT_NEAR(s.Den1, -1.82, 0.005);
  EXPECT_NEAR(s.Den2, 0.831, 0.0005);
}

// Exact peak gain at the centre, 1 at DC, the analogue bell's gain at Nyquist,
// and band edges at gain GB that lie Dw apart.
TEST(PeakingSection, Responses)
{
  struct Case
  {
    double gainDb, centreHz, sampleRateHz;
    double nyquistGain, nyquistTol;
    double edgeGain, edgeGainTol;
    double loEdgeHz, loEdgeTol, hiEdgeHz, hiEdgeTol;
  };
  const Case cases[] = {
    {6.0, 1000.0, 48000.0, 1.01, 0.005, 1.63, 0.005, 552.0, 0.5, 1810.0, 5.0},
    {-6.0, 1000.0, 48000.0, 0.995, 0.0005, 0.614, 0.0005, 552.0, 0.5, 1810.0, 5.0},
    {6.0, 7000.0, 44100.0, 1.26, 0.005, 1.63, 0.005, 3680.0, 5.0, 12500.0, 50.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << c.gainDb << " dB at " << c.centreHz << " Hz, " << c.sampleRateHz << " Hz");
    const double fs = c.sampleRateHz;
    const PeakingSection s = Designed(c.gainDb, c.centreHz, 0.5, fs);

    const double g = std::pow(10.0, c.gainDb / 20.0);
    EXPECT_NEAR(Magnitude(s, c.centreHz, fs), g, 1e-12);
    EXPECT_NEAR(Magnitude(s, 0.0, fs), 1.0, 1e-12);
    EXPECT_NEAR(Magnitude(s, fs / 2.0, fs), c.nyquistGain, c.nyquistTol);

    const double gb = std::pow(10.0, (c.gainDb / std::sqrt(2.0)) / 20.0);
    EXPECT_NEAR(gb, c.edgeGain, c.edgeGainTol);
    const auto aboveEdge = [&](double f) { return std::fabs(Magnitude(s, f, fs) - 1.0) - std::fabs(gb - 1.0); };
    const double lo = filtertest::Crossing(aboveEdge, 1.0, c.centreHz);
    const double hi = filtertest::Crossing(aboveEdge, c.centreHz, fs / 2.0);
    EXPECT_NEAR(lo, c.loEdgeHz, c.loEdgeTol);
    EXPECT_NEAR(hi, c.hiEdgeHz, c.hiEdgeTol);

    const double w0 = filtertest::kTwoPi * c.centreHz / fs;
    const double dw = w0 / (0.5 * PeakingSection::kBandwidthPerQ);
    EXPECT_NEAR(filtertest::kTwoPi * (hi - lo) / fs, dw, 1e-6);
  }
}

// Called directly, the design honours any reference gain: G0 at DC, G at w0,
// GB at two band edges Dw apart, boost or cut.
TEST(PeakingSection, DesignWithOtherReferenceGain)
{
  constexpr double kFs = 48000.0;  // Hz; the design itself works in rad per sample
  struct Case { double g0, g, gb, w0, dw; };
  for (const Case& c : {Case{0.5, 2.0, 1.2, 0.5, 0.3}, Case{2.0, 0.5, 0.8, 1.2, 0.6}})
  {
    SCOPED_TRACE(testing::Message() << "G0 " << c.g0 << ", G " << c.g);
    PeakingSection s;
    s.DesignPrescribedNyquist(c.g0, c.g, c.gb, c.w0, c.dw);
    const double centreHz = c.w0 / filtertest::kTwoPi * kFs;
    EXPECT_NEAR(Magnitude(s, 0.0, kFs), c.g0, 1e-12);
    EXPECT_NEAR(Magnitude(s, centreHz, kFs), c.g, 1e-12);

    const auto aboveEdge = [&](double f) { return std::fabs(Magnitude(s, f, kFs) - c.g0) - std::fabs(c.gb - c.g0); };
    const double lo = filtertest::Crossing(aboveEdge, 0.0, centreHz);
    const double hi = filtertest::Crossing(aboveEdge, centreHz, kFs / 2.0);
    EXPECT_NEAR(filtertest::kTwoPi * (hi - lo) / kFs, c.dw, 1e-9);
  }
}

TEST(PeakingSection, DesignKeepsStateAndSampleRate)
{
  PeakingSection s = Designed(6.0, 1000.0, 0.5, 48000.0);
  for (double x : {0.5, -0.25, 0.125, 1.0})
    s.Tick(x);
  const PeakingSection before = s;

  s.SetPeak(-3.5, 4000.0, 0.5);
  s.DesignPrescribedNyquist(1.0, 2.0, 1.5, 0.3, 0.2);
  EXPECT_EQ(s.SampleRate, before.SampleRate);
  EXPECT_EQ(s.X1, before.X1);
  EXPECT_EQ(s.X2, before.X2);
  EXPECT_EQ(s.Y1, before.Y1);
  EXPECT_EQ(s.Y2, before.Y2);
  EXPECT_EQ(s.LastInput, before.LastInput);
  EXPECT_EQ(s.LastOutput, before.LastOutput);
}

TEST(PeakingSection, RedesignWithSameValuesLeavesOutputUnchanged)
{
  PeakingSection plain = Designed(-4.5, 2000.0, 0.5, 44100.0);
  PeakingSection redesigned = plain;
  for (int n = 0; n < 256; ++n)
  {
    const double x = std::sin(0.37 * n) + 0.25 * std::cos(2.9 * n);
    redesigned.SetPeak(-4.5, 2000.0, 0.5);
    ASSERT_EQ(redesigned.Tick(x), plain.Tick(x)) << "sample " << n;
  }
}

// Tick realises the response its coefficients describe, and records the
// last input and output.
TEST(PeakingSection, SineThroughTickMatchesResponse)
{
  for (double gainDb : {6.0, -6.0})
  {
    PeakingSection s = Designed(gainDb, 1500.0, 0.5, 48000.0);
    const double expected = Magnitude(s, 1000.0, 48000.0);
    EXPECT_NEAR(filtertest::SineGain([&](double x) { return s.Tick(x); }, 48), expected, 1e-9) << gainDb << " dB";
    EXPECT_EQ(s.LastOutput, s.Y1);
    EXPECT_EQ(s.LastInput, s.X1);
  }
}
}  // namespace
