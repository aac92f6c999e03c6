// A plain reference of the equaliser, written directly from the published
// formulas (trapezoidal SVF shelves, bilinear band-pass run in float32,
// Orfanidis' prescribed-Nyquist bell) and the per-sample chain, to check the
// plug-in bit for bit. It knows nothing of the plug-in's code.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace reference
{

constexpr double kPi = 3.141592653589793;
constexpr double kSqrt2 = 1.4142135623730951;

// Step -> value, as the product's tables give them.
constexpr std::array<double, 21> kGainDb = {-6, -5, -4, -3.5, -3, -2.5, -2, -1.5, -1, -0.5, 0,
                                            0.5, 1, 1.5, 2, 2.5, 3, 3.5, 4, 5, 6};
// Six frequency steps per band; the 21 gain steps run from -6 to +6 dB with step 10 at 0 dB.
constexpr std::array<int, 6> kLowHz = {20, 30, 40, 60, 85, 120};
constexpr std::array<int, 6> kMidHz = {200, 400, 800, 2000, 4000, 7000};
constexpr std::array<int, 6> kHighHz = {4500, 6500, 8000, 9500, 12000, 15000};

struct Shelf
{
  // C1 to C3 solve each sample, M0 to M2 mix the output, and Ic1 and Ic2 are the two integrator
  // states that carry across blocks.
  double C1 = 0, C2 = 0, C3 = 0, M0 = 0, M1 = 0, M2 = 0, Ic1 = 0, Ic2 = 0;

  void Design(double gainDb, double cutoffHz, bool low, double fs)
  {
    // a is the square root of the linear gain: at +6 dB a ≈ 1.41 and a * a ≈ 2.0.
    const double a = std::pow(10.0, gainDb / 40.0);
    const double sqrtA = std::sqrt(a);
    double g = std::tan((cutoffHz / fs) * kPi);
    const double k = 1.0 / 0.307;
    // The warped cutoff is divided by sqrt(a) for the low shelf and multiplied by it for the high
    // one.
    g = low ? g / sqrtA : g * sqrtA;
    C1 = 1.0 / ((k + g) * g + 1.0);
    C2 = C1 * g;
    C3 = C2 * g;
    // At 0 dB a = 1, so M0 = 1 and M1 = M2 = 0, and Tick returns x exactly; the offset test relies
    // on that.
    M0 = low ? 1.0 : a * a;
    M1 = low ? (a - 1.0) * k : (1.0 - a) * k * a;
    M2 = low ? a * a - 1.0 : 1.0 - a * a;
  }

  double Tick(double x)
  {
    const double d = x - Ic2;
    const double b = C1 * Ic1 + C2 * d;
    const double l = (C2 * Ic1 + Ic2) + C3 * d;
    // Trapezoidal update: each state becomes twice the new value minus the old state.
    Ic1 = 2.0 * b - Ic1;
    Ic2 = 2.0 * l - Ic2;
    // The parentheses fix the order of additions, which matters because results are compared bit
    // for bit.
    return (M0 * x + M1 * b) + M2 * l;
  }
};

struct BandPass
{
  // Transposed form: Z1 and Z2 hold the pending sums; A1 is 0 and A2 = -A0, giving no output at
  // DC.
  double A0 = 1, A1 = 0, A2 = 0, B1 = 0, B2 = 0, Z1 = 0, Z2 = 0;

  // fc is the centre as a fraction of the sample rate, e.g. 500 / 48000.
  void Design(double fc, double q)
  {
    const double k = std::tan(kPi * fc);
    const double n = 1.0 / (1.0 + k / q + k * k);
    A0 = (k / q) * n;
    A1 = 0.0;
    A2 = -A0;
    B1 = 2.0 * (k * k - 1.0) * n;
    B2 = (1.0 - k / q + k * k) * n;
  }

  float Tick(float in)
  {
    // The float input widens exactly; arithmetic and state stay double, and only the output is
    // rounded to float32.
    const double x = in;
    const double y = A0 * x + Z1;
    Z1 = A1 * x + Z2 - B1 * y;
    Z2 = A2 * x - B2 * y;
    return static_cast<float>(y);
  }
};

struct Bell
{
  // X1, X2 and Y1, Y2 hold the last two inputs and outputs of a direct-form biquad.
  double N0 = 0, N1 = 0, N2 = 0, D1 = 0, D2 = 0, X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

  void Design(double gainDb, double f0, double q, double fs)
  {
    const double g0 = 1.0;
    // gb is the gain at the band edges, the dB value divided by √2.
    const double gb = std::pow(10.0, (gainDb / kSqrt2) / 20.0);
    const double g = std::pow(10.0, gainDb / 20.0);
    const double w0 = ((kPi + kPi) / fs) * f0;
    const double dw = w0 / (q * 1.588308819);
    // At 0 dB g and gb are both 1, so the filter becomes an exact identity (N0 = 1) rather than
    // dividing by f = 0 below.
    if (g == gb)
    {
      N0 = 1.0;
      N1 = N2 = D1 = D2 = 0.0;
      return;
    }
    const double f = std::fabs(g * g - gb * gb);
    const double g00 = std::fabs(g * g - g0 * g0);
    const double f00 = std::fabs(gb * gb - g0 * g0);
    const double t = w0 * w0 - kPi * kPi;
    const double g1 = std::sqrt((g0 * g0 * (t * t) + g * g * f00 * (kPi * kPi) * (dw * dw) / f) /
                                ((t * t) + f00 * (kPi * kPi) * (dw * dw) / f));
    const double g01 = std::fabs(g * g - g0 * g1);
    const double g11 = std::fabs(g * g - g1 * g1);
    const double f01 = std::fabs(gb * gb - g0 * g1);
    const double f11 = std::fabs(gb * gb - g1 * g1);
    const double th = std::tan(w0 / 2.0);
    const double w2 = std::sqrt(g11 / g00) * (th * th);
    const double bigDw = (1.0 + std::sqrt(f00 / f11) * w2) * std::tan(dw / 2.0);
    const double c = f11 * (bigDw * bigDw) - 2.0 * w2 * (f01 - std::sqrt(f00 * f11));
    const double d = 2.0 * w2 * (g01 - std::sqrt(g00 * g11));
    const double a = std::sqrt((c + d) / f);
    const double b = std::sqrt((g * g * c + gb * gb * d) / f);
    const double u = 1.0 + w2 + a;
    N0 = (g1 + g0 * w2 + b) / u;
    N1 = -2.0 * (g1 - g0 * w2) / u;
    N2 = (g1 - b + g0 * w2) / u;
    D1 = -2.0 * (1.0 - w2) / u;
    D2 = (1.0 + w2 - a) / u;
  }

  double Tick(double x)
  {
    // The fixed grouping of the sum matters because the tests compare bits.
    const double y = ((N1 * X1 + N0 * x) + N2 * X2) - D1 * Y1 - D2 * Y2;
    X2 = X1;
    X1 = x;
    Y2 = Y1;
    Y1 = y;
    return y;
  }
};

// Parameter steps in the product's parameter order (18 values).
using Steps = std::array<int, 18>;

class Equaliser
{
public:
  explicit Equaliser(double fs) : mFs(fs) {}

  // One block: Link copy, design, per-sample chain.
  void ProcessBlock(Steps& steps, const double* inL, const double* inR, double* outL, double* outR, int n)
  {
    // Link: each odd index takes the even one below it (0→1 … 14→15), leaving 16 and 17; the copy
    // writes into the caller's steps and so persists across blocks.
    if (steps[17] == 1)
      for (int p = 0; p < 16; p += 2)
        steps[static_cast<size_t>(p + 1)] = steps[static_cast<size_t>(p)];
    // Coefficients are redesigned every block, but Design sets only coefficients, so filter states
    // carry over.
    for (int s = 0; s < 2; ++s)
    {
      // step(i) reads left index i for strip 0 and i + 1 for strip 1.
      auto step = [&](int leftIdx) { return steps[static_cast<size_t>(leftIdx + s)]; };
      Strip& strip = mStrips[s];
      strip.Low.Design(kGainDb[step(0)], kLowHz[step(2)], true, mFs);
      strip.High.Design(kGainDb[step(8)], kHighHz[step(10)], false, mFs);
      strip.Band.Design(500.0 / mFs, 0.0005);
      strip.Peak.Design(kGainDb[step(4)], kMidHz[step(6)], 0.5, mFs);
    }
    const bool midSide = steps[16] != 0;
    for (int i = 0; i < n; ++i)
    {
      // The sign flips before use, so the first sample gets -1e-15 and signs alternate per sample
      // across block boundaries.
      mOffset = -mOffset;
      const double d = mOffset;
      const double left = inL[i];
      const double right = inR[i];
      // The offset is added before the Mid-Side matrix and removed after it.
      const double xL = d + left;
      const double xR = d + right;
      // a = (L + R) / √2 and b = (L - R) / √2; decoding the same way restores L and R.
      const double a = midSide ? (xL + xR) / kSqrt2 : xL;
      const double b = midSide ? (xL - xR) / kSqrt2 : xR;
      // Output gain 12 scales strip A (mid under Mid-Side) and 13 strip B; e.g. step 16 is +3 dB,
      // a factor of about 1.41.
      const double aOut = mStrips[0].Tick(a) * std::pow(10.0, kGainDb[steps[12]] / 20.0);
      const double bOut = mStrips[1].Tick(b) * std::pow(10.0, kGainDb[steps[13]] / 20.0);
      const double l = midSide ? (aOut + bOut) / kSqrt2 : aOut;
      const double r = midSide ? (aOut - bOut) / kSqrt2 : bOut;
      // A bypass step of 0 returns the raw input without the offset, per output channel, also
      // under Mid-Side.
      outL[i] = steps[14] != 0 ? l - d : left;
      outR[i] = steps[15] != 0 ? r - d : right;
    }
  }

private:
  struct Strip
  {
    Shelf Low;
    Shelf High;
    BandPass Band;
    Bell Peak;

    // Fixed order: low shelf, high shelf, band-pass in float32, then the bell.
    double Tick(double x)
    {
      double t = Low.Tick(x);
      t = High.Tick(t);
      t = Band.Tick(static_cast<float>(t));
      return Peak.Tick(t);
    }
  };

  double mFs;
  double mOffset = 1e-15;
  Strip mStrips[2];
};

} // namespace reference
