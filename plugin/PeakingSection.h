// PeakingSection: the mid-band bell, a second-order section in direct form I.
//
// Designed after S. J. Orfanidis, "Digital Parametric Equalizer Design with
// Prescribed Nyquist-Frequency Gain", J. Audio Eng. Soc. 45(6), 1997: the gain
// at Nyquist is not pulled back to the reference gain but set to G1, the gain
// the analogue bell with the same centre and bandwidth has there.
//
// Design (SetPeak, DesignPrescribedNyquist) writes the five coefficients only;
// the delay states change only in Tick. Nothing checks arguments.
#pragma once

#include <cmath>

class PeakingSection
{
public:
  // All coefficients 0: Tick outputs 0 until the first design.
  PeakingSection() = default;

  // gainDb: peak gain in dB; centreHz: centre frequency in Hz; q: quality
  // factor. Reads SampleRate (Hz), which the owner assigns first.
  void SetPeak(double gainDb, double centreHz, double q);

  // g0: reference gain at DC, g: peak gain at w0, gb: gain at both band edges
  // (all linear); w0: centre and dw: width between the band edges, both in
  // radians per sample.
  void DesignPrescribedNyquist(double g0, double g, double gb, double w0, double dw);

  // One float64 sample.
  double Tick(double x)
  {
    const double y = ((Num1 * X1 + Num0 * x) + Num2 * X2) - Den1 * Y1 - Den2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    LastInput = x;
    LastOutput = y;
    return y;
  }

  // Dw = w0 / (Q * kBandwidthPerQ): turns the quality factor into the width
  // between the band edges.
  static constexpr double kBandwidthPerQ = 1.588308819;

  double Num0 = 0.0;  // numerator, current input
  double Num1 = 0.0;  // numerator, input one sample back
  double Num2 = 0.0;  // numerator, input two samples back
  double Den1 = 0.0;  // denominator, output one sample back
  double Den2 = 0.0;  // denominator, output two samples back
  double SampleRate = 0.0;  // Hz, written by the owner
  double Pi = 3.141592653589793;
  double Sqrt2 = 1.4142135623730951;
  double LastOutput = 0.0;
  double LastInput = 0.0;
  double X1 = 0.0;
  double X2 = 0.0;
  double Y1 = 0.0;
  double Y2 = 0.0;
};

inline void PeakingSection::SetPeak(double gainDb, double centreHz, double q)
{
  const double g0 = 1.0;
  const double gb = std::pow(10.0, (gainDb / Sqrt2) / 20.0);  // band edges at gain / sqrt(2) in dB
  const double g = std::pow(10.0, gainDb / 20.0);
  const double w0 = ((Pi + Pi) / SampleRate) * centreHz;      // rad per sample
  const double dw = w0 / (q * kBandwidthPerQ);                // rad per sample
  DesignPrescribedNyquist(g0, g, gb, w0, dw);
}

inline void PeakingSection::DesignPrescribedNyquist(double g0, double g, double gb, double w0, double dw)
{
  // Local names follow the paper.
  if (g == gb)
  {
    // No boost or cut (0 dB): the general formulas would divide 0 by 0.
    Num0 = 1.0;
    Num1 = 0.0;
    Num2 = 0.0;
    Den1 = 0.0;
    Den2 = 0.0;
    return;
  }

  const double F = std::fabs(g * g - gb * gb);
  const double G00 = std::fabs(g * g - g0 * g0);
  const double F00 = std::fabs(gb * gb - g0 * g0);

  // Nyquist gain of the analogue bell.
  const double w0Pi = w0 * w0 - Pi * Pi;
  const double w0Pi2 = w0Pi * w0Pi;
  const double G1 = std::sqrt((g0 * g0 * w0Pi2 + g * g * F00 * (Pi * Pi) * (dw * dw) / F)
                              / (w0Pi2 + F00 * (Pi * Pi) * (dw * dw) / F));

  const double G01 = std::fabs(g * g - g0 * G1);
  const double G11 = std::fabs(g * g - G1 * G1);
  const double F01 = std::fabs(gb * gb - g0 * G1);
  const double F11 = std::fabs(gb * gb - G1 * G1);

  const double tanHalfW0 = std::tan(w0 / 2.0);
  const double W2 = std::sqrt(G11 / G00) * (tanHalfW0 * tanHalfW0);
  const double DW = (1.0 + std::sqrt(F00 / F11) * W2) * std::tan(dw / 2.0);

  const double C = F11 * (DW * DW) - 2.0 * W2 * (F01 - std::sqrt(F00 * F11));
  const double D = 2.0 * W2 * (G01 - std::sqrt(G00 * G11));

  const double A = std::sqrt((C + D) / F);
  const double B = std::sqrt((g * g * C + gb * gb * D) / F);

  const double U = 1.0 + W2 + A;
  Num0 = (G1 + g0 * W2 + B) / U;
  Num1 = -2.0 * (G1 - g0 * W2) / U;
  Num2 = (G1 - B + g0 * W2) / U;
  Den1 = -2.0 * (1.0 - W2) / U;
  Den2 = (1.0 + W2 - A) / U;
}
