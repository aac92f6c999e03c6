// SvfShelf: a second-order state-variable filter with trapezoidal
// (zero-delay-feedback) integration, after A. Simper's linear trapezoidal
// integrated SVF (Cytomic technical papers, 2011-2013).
//
// Two integrator states, three per-sample coefficients from the pre-warped
// cutoff g = tan(pi fc / fs) and the damping k = 1/Q, and an output that
// weights the input, the band-pass tap and the low-pass tap. SvfCoefficients
// picks the weights for nine responses; the shelves move g by sqrt(A) so that
// the half-way gain A lands on the cutoff.
//
// Design writes the six coefficients only; the integrators change only in
// Tick. Nothing checks arguments.
#pragma once

#include <cmath>
#include <cstdint>

enum SvfMode : int32_t
{
  kSvfLowPass = 0,
  kSvfBandPass = 1,
  kSvfHighPass = 2,
  kSvfNotch = 3,
  kSvfPeak = 4,
  kSvfAllPass = 5,
  kSvfBell = 6,
  kSvfLowShelf = 7,
  kSvfHighShelf = 8
};

struct SvfShelf
{
  // cutoffHz: cutoff in Hz; q: quality factor; mode: SvfMode; sampleRateHz:
  // sample rate in Hz. The bell and the shelves read A and SqrtA, which the
  // owner assigns first. A mode outside the table writes nothing.
  void SvfCoefficients(double cutoffHz, double q, int32_t mode, double sampleRateHz);

  // One float64 sample.
  double Tick(double x)
  {
    const double d = x - Ic2;
    const double b = C1 * Ic1 + C2 * d;          // band-pass
    const double l = (C2 * Ic1 + Ic2) + C3 * d;  // low-pass
    Ic1 = 2.0 * b - Ic1;
    Ic2 = 2.0 * l - Ic2;
    V1 = b;
    V2 = l;
    V3 = d;
    return M0 * x + M1 * b + M2 * l;
  }

  static constexpr double kPi = 3.141592653589793;

  double C1 = 0.0;  // 1 / (1 + g (g + k))
  double C2 = 0.0;  // g C1
  double C3 = 0.0;  // g C2
  double M0 = 0.0;  // weight of the input
  double M1 = 0.0;  // weight of the band-pass tap
  double M2 = 0.0;  // weight of the low-pass tap
  double A = 1.0;       // linear amplitude: full gain A^2, i.e. 40 log10(A) dB
  double SqrtA = 1.0;   // sqrt(A)
  double Ic1 = 0.0;  // first integrator
  double Ic2 = 0.0;  // second integrator
  double V1 = 0.0;   // band-pass tap of the last Tick
  double V2 = 0.0;   // low-pass tap of the last Tick
  double V3 = 0.0;   // input minus Ic2 in the last Tick
};

inline void SvfShelf::SvfCoefficients(double cutoffHz, double q, int32_t mode, double sampleRateHz)
{
  double g = std::tan((cutoffHz / sampleRateHz) * kPi);
  double k;
  if (mode == kSvfBell)
  {
    k = 1.0 / (q * A);
  }
  else
  {
    k = 1.0 / q;
    if (mode < kSvfLowPass || mode > kSvfHighShelf)
      return;
  }

  if (mode == kSvfLowShelf)
    g = g / SqrtA;
  else if (mode == kSvfHighShelf)
    g = g * SqrtA;

  C1 = 1.0 / ((k + g) * g + 1.0);
  C2 = C1 * g;
  C3 = C2 * g;

  switch (mode)
  {
    case kSvfLowPass:   M0 = 0.0; M1 = 0.0;                  M2 = 1.0;           break;
    case kSvfBandPass:  M0 = 0.0; M1 = 1.0;                  M2 = 0.0;           break;
    case kSvfHighPass:  M0 = 1.0; M1 = -k;                   M2 = -1.0;          break;
    case kSvfNotch:     M0 = 1.0; M1 = -k;                   M2 = 0.0;           break;
    case kSvfPeak:      M0 = 1.0; M1 = -k;                   M2 = -2.0;          break;
    case kSvfAllPass:   M0 = 1.0; M1 = -2.0 * k;             M2 = 0.0;           break;
    case kSvfBell:      M0 = 1.0; M1 = (A * A - 1.0) * k;    M2 = 0.0;           break;
    case kSvfLowShelf:  M0 = 1.0; M1 = (A - 1.0) * k;        M2 = A * A - 1.0;   break;
    case kSvfHighShelf: M0 = A * A; M1 = (1.0 - A) * k * A;  M2 = 1.0 - A * A;   break;
  }
}
