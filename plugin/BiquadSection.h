// BiquadSection: a second-order IIR section in transposed direct form II.
//
// The coefficients come from the bilinear-transform "cookbook" forms of the
// analogue low-pass, high-pass, band-pass, notch, peak and shelf prototypes,
// with the frequency pre-warped by tan(pi * Fc). The shelves take V * K / Q
// where the fixed-slope shelf has sqrt(2 V) * K, so their transition follows Q.
// The section filters float32 samples while its state is kept in float64.
//
// Design (Configure, the setters, Recalculate) writes coefficients only and
// never clears Z1/Z2; only Tick advances the state. Nothing checks arguments.
#pragma once

#include <cmath>
#include <cstdint>

enum BiquadType : int32_t
{
  kBiquadLowPass = 0,
  kBiquadHighPass = 1,
  kBiquadBandPass = 2,
  kBiquadNotch = 3,
  kBiquadPeak = 4,
  kBiquadLowShelf = 5,
  kBiquadHighShelf = 6
};

class BiquadSection
{
public:
  // Pass-through coefficients; Recalculate is not called, so Type and Fc do
  // not describe them until the first design.
  BiquadSection() = default;

  // type: BiquadType; fc: normalised frequency (Hz / sample rate, cycles per
  // sample); q: quality factor; peakGainDb: gain in dB of the peak and shelves.
  // Designs, then clears the state. A type outside the table keeps the
  // pass-through coefficients.
  BiquadSection(int32_t type, double fc, double q, double peakGainDb);

  // Same arguments as the constructor; the state is kept.
  void Configure(int32_t type, double fc, double q, double peakGainDb);

  void SetType(int32_t type);
  void SetFc(double fc);                // cycles per sample
  void SetQ(double q);
  void SetPeakGain(double peakGainDb);  // dB

  // A0..B2 from Type, Fc, Q and PeakGainDb; an unknown Type keeps them.
  void Recalculate();

  // One sample: widened to float64, filtered, and only the result narrowed.
  float Tick(float x)
  {
    const double in = x;
    const double y = A0 * in + Z1;
    Z1 = A1 * in + Z2 - B1 * y;
    Z2 = A2 * in - B2 * y;
    return static_cast<float>(y);
  }

  static constexpr double kPi = 3.141592653589793;

  int32_t Type = kBiquadLowPass;
  double A0 = 1.0;          // numerator, current input
  double A1 = 0.0;          // numerator, input one sample back
  double A2 = 0.0;          // numerator, input two samples back
  double B1 = 0.0;          // denominator, output one sample back
  double B2 = 0.0;          // denominator, output two samples back
  double Fc = 0.5;          // cycles per sample
  double Q = 0.707;
  double PeakGainDb = 0.0;  // dB
  double Z1 = 0.0;
  double Z2 = 0.0;
};

inline BiquadSection::BiquadSection(int32_t type, double fc, double q, double peakGainDb)
  : Type(type), Fc(fc), Q(q), PeakGainDb(peakGainDb)
{
  Recalculate();
  Z1 = 0.0;
  Z2 = 0.0;
}

inline void BiquadSection::Configure(int32_t type, double fc, double q, double peakGainDb)
{
  PeakGainDb = peakGainDb;
  Q = q;
  Fc = fc;
  Type = type;
  Recalculate();
}

inline void BiquadSection::SetType(int32_t type)
{
  Type = type;
  Recalculate();
}

inline void BiquadSection::SetFc(double fc)
{
  Fc = fc;
  Recalculate();
}

inline void BiquadSection::SetQ(double q)
{
  Q = q;
  Recalculate();
}

inline void BiquadSection::SetPeakGain(double peakGainDb)
{
  PeakGainDb = peakGainDb;
  Recalculate();
}

inline void BiquadSection::Recalculate()
{
  const double v = std::pow(10.0, std::fabs(PeakGainDb) / 20.0);  // linear gain magnitude
  const double k = std::tan(kPi * Fc);                             // pre-warped frequency
  const double k2 = k * k;

  switch (Type)
  {
    case kBiquadLowPass:
    case kBiquadHighPass:
    case kBiquadBandPass:
    case kBiquadNotch:
    {
      const double kq = k / Q;
      const double n = 1.0 / (1.0 + kq + k2);
      const double b1 = 2.0 * (k2 - 1.0) * n;
      const double b2 = (1.0 - kq + k2) * n;
      if (Type == kBiquadLowPass)
      {
        A0 = k2 * n;
        A1 = 2.0 * A0;
        A2 = A0;
      }
      else if (Type == kBiquadHighPass)
      {
        A0 = n;
        A1 = -2.0 * A0;
        A2 = A0;
      }
      else if (Type == kBiquadBandPass)
      {
        A0 = kq * n;
        A1 = 0.0;
        A2 = -A0;
      }
      else
      {
        A0 = (1.0 + k2) * n;
        A1 = b1;
        A2 = A0;
      }
      B1 = b1;
      B2 = b2;
      return;
    }
    case kBiquadPeak:
    case kBiquadLowShelf:
    case kBiquadHighShelf:
      break;
    default:
      return;
  }

  const double kq = (1.0 / Q) * k;  // K / Q
  const double vkq = (v / Q) * k;   // V K / Q
  const double vk2 = (k * v) * k;   // V K^2
  const bool boost = PeakGainDb >= 0.0;

  if (Type == kBiquadPeak)
  {
    // A cut is the boost with numerator and denominator exchanged.
    const double numerKq = boost ? vkq : kq;
    const double denomKq = boost ? kq : vkq;
    const double n = 1.0 / (1.0 + denomKq + k2);
    A0 = (1.0 + numerKq + k2) * n;
    A1 = 2.0 * (k2 - 1.0) * n;
    A2 = (1.0 - numerKq + k2) * n;
    B1 = A1;
    B2 = (1.0 - denomKq + k2) * n;
  }
  else if (Type == kBiquadLowShelf)
  {
    if (boost)
    {
      const double n = 1.0 / (1.0 + kq + k2);
      A0 = (1.0 + vkq + vk2) * n;
      A1 = 2.0 * (vk2 - 1.0) * n;
      A2 = (1.0 - vkq + vk2) * n;
      B1 = 2.0 * (k2 - 1.0) * n;
      B2 = (1.0 - kq + k2) * n;
    }
    else
    {
      const double n = 1.0 / (1.0 + vkq + vk2);
      A0 = (1.0 + kq + k2) * n;
      A1 = 2.0 * (k2 - 1.0) * n;
      A2 = (1.0 - kq + k2) * n;
      B1 = 2.0 * (vk2 - 1.0) * n;
      B2 = (1.0 - vkq + vk2) * n;
    }
  }
  else if (boost)
  {
    const double n = 1.0 / (1.0 + kq + k2);
    A0 = (v + vkq + k2) * n;
    A1 = 2.0 * (k2 - v) * n;
    A2 = (v - vkq + k2) * n;
    B1 = 2.0 * (k2 - 1.0) * n;
    B2 = (1.0 - kq + k2) * n;
  }
  else
  {
    const double n = 1.0 / (v + vkq + k2);
    A0 = (1.0 + kq + k2) * n;
    A1 = 2.0 * (k2 - 1.0) * n;
    A2 = (1.0 - kq + k2) * n;
    B1 = 2.0 * (k2 - v) * n;
    B2 = (v - vkq + k2) * n;
  }
}
