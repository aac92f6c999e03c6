// Frequency-response helpers for the filter tests: |H| from a filter's
// coefficients, a level crossing by bisection, and the measured gain of a
// steady sine through a filter's Tick.
#pragma once

#include "plugin/BiquadSection.h"
#include "plugin/PeakingSection.h"
#include "plugin/SvfShelf.h"

#include <cmath>
#include <complex>
#include <numbers>

namespace filtertest
{
using Complex = std::complex<double>;

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// e^{j w} for a frequency in Hz at a sample rate in Hz.
inline Complex UnitCircle(double freqHz, double sampleRateHz)
{
  return std::polar(1.0, kTwoPi * freqHz / sampleRateHz);
}

// |H| of (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2).
inline double SecondOrderMagnitude(double b0, double b1, double b2, double a1, double a2,
                                   double freqHz, double sampleRateHz)
{
  const Complex zi = 1.0 / UnitCircle(freqHz, sampleRateHz);
  return std::abs((b0 + (b1 + b2 * zi) * zi) / (1.0 + (a1 + a2 * zi) * zi));
}

inline double Magnitude(const BiquadSection& s, double freqHz, double sampleRateHz)
{
  return SecondOrderMagnitude(s.A0, s.A1, s.A2, s.B1, s.B2, freqHz, sampleRateHz);
}

inline double Magnitude(const PeakingSection& s, double freqHz, double sampleRateHz)
{
  return SecondOrderMagnitude(s.Num0, s.Num1, s.Num2, s.Den1, s.Den2, freqHz, sampleRateHz);
}

// The SVF as a state-space system in (Ic1, Ic2), read off its update:
// state' = P state + q x, y = r . state + s x; H(z) = r (zI - P)^-1 q + s.
inline double Magnitude(const SvfShelf& f, double freqHz, double sampleRateHz)
{
  const double p11 = 2.0 * f.C1 - 1.0, p12 = -2.0 * f.C2;
  const double p21 = 2.0 * f.C2, p22 = 1.0 - 2.0 * f.C3;
  const double q1 = 2.0 * f.C2, q2 = 2.0 * f.C3;
  const double r1 = f.M1 * f.C1 + f.M2 * f.C2;
  const double r2 = -f.M1 * f.C2 + f.M2 * (1.0 - f.C3);
  const double s = f.M0 + f.M1 * f.C2 + f.M2 * f.C3;

  const Complex z = UnitCircle(freqHz, sampleRateHz);
  const Complex m11 = z - p11, m22 = z - p22;
  const Complex det = m11 * m22 - p12 * p21;
  const Complex x1 = (m22 * q1 + p12 * q2) / det;
  const Complex x2 = (p21 * q1 + m11 * q2) / det;
  return std::abs(r1 * x1 + r2 * x2 + s);
}

inline double Db(double linear)
{
  return 20.0 * std::log10(linear);
}

// The frequency in (loHz, hiHz) where level(f) crosses zero; the two ends
// must lie on opposite sides.
template <class Level>
double Crossing(Level level, double loHz, double hiHz)
{
  const bool loAbove = level(loHz) > 0.0;
  for (int i = 0; i < 200; ++i)
  {
    const double mid = 0.5 * (loHz + hiHz);
    if ((level(mid) > 0.0) == loAbove)
      loHz = mid;
    else
      hiHz = mid;
  }
  return 0.5 * (loHz + hiHz);
}

// Gain of a sine of periodSamples samples per cycle through tick, measured
// over whole cycles after the start-up has died away.
template <class Tick>
double SineGain(Tick tick, int periodSamples)
{
  const int settle = 200 * periodSamples;
  const int measure = 100 * periodSamples;
  Complex sum = 0.0;
  for (int n = 0; n < settle + measure; ++n)
  {
    const double phase = kTwoPi * (n % periodSamples) / periodSamples;
    const double y = tick(std::sin(phase));
    if (n >= settle)
      sum += y * std::polar(1.0, -phase);
  }
  return 2.0 * std::abs(sum) / measure;
}
}  // namespace filtertest
