// Taper delegates: how a parameter's real value maps to the host's normalised 0..1 range.
#pragma once

#include <algorithm>
#include <cmath>

#include "AAX_IParameter.h"

// Linear over [min, max]; real values are rounded to 1 / RealPrecision (to whole numbers for 1).
//   normalised = (value - min) / (max - min), 0.5 when min equals max
//   value      = floor(((max - min) * normalised + min) * RealPrecision + 0.5) / RealPrecision,
//                clamped to [min, max]
template <typename T, int32_t RealPrecision = 1000>
class AAX_CLinearTaperDelegate final : public AAX_ITaperDelegate<T> {
 public:
  AAX_CLinearTaperDelegate(T minValue, T maxValue) : mMin(minValue), mMax(maxValue) {}

  T NormalizedToReal(double normalizedValue) const override {
    const double lo = static_cast<double>(mMin);
    const double hi = static_cast<double>(mMax);
    double real = (hi - lo) * normalizedValue + lo;
    if (RealPrecision > 0) real = std::floor(real * RealPrecision + 0.5) / RealPrecision;
    return static_cast<T>(std::clamp(real, std::min(lo, hi), std::max(lo, hi)));
  }

  double RealToNormalized(T realValue) const override {
    const double lo = static_cast<double>(mMin);
    const double hi = static_cast<double>(mMax);
    if (hi == lo) return 0.5;
    return (static_cast<double>(realValue) - lo) / (hi - lo);
  }

 private:
  T mMin;
  T mMax;
};

// Two states: any normalised value above 0 is true; true is 1.0, false 0.0.
template <typename T>
class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate<T> {
 public:
  T NormalizedToReal(double normalizedValue) const override { return normalizedValue > 0.0; }
  double RealToNormalized(T realValue) const override { return realValue ? 1.0 : 0.0; }
};
