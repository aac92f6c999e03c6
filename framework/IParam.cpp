// Parameter ranges, constraint to the step, normalisation and value text.
#include "IParam.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace iplug
{
namespace
{

// Implements parameter set-up and value handling. InitInt funnels into InitDouble, which orders
// the range, replaces an unusable step and stores the constrained default. Every write and
// conversion passes through Constrain, which rounds to a multiple of the step and clamps to the
// range, and Set refuses NaN instead of storing it. Normalised values are a linear map over the
// range, and the value text uses a decimal count derived once from the step.
void CopyText(char (&field)[IParam::kMaxNameLength], const char* text)
{
  std::memset(field, 0, sizeof(field));
  if (text)
    std::strncpy(field, text, sizeof(field) - 1);
}

// Number of decimals needed to show the step (0 for whole steps), at most 6.
int PrecisionForStep(double step)
{
  int precision = 0;
  double scaled = std::fabs(step);
  // Multiplies by 10 until the step is whole: 0.25 becomes 2.5, then 25, giving 2. A step like 1/3
  // stops at 6, and a non-finite step stops at once.
  while (precision < 6 && std::isfinite(scaled) && std::fabs(scaled - std::round(scaled)) > 1e-9)
  {
    scaled *= 10.0;
    ++precision;
  }
  return precision;
}

} // namespace

IParam::IParam() = default;

void IParam::InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label, int flags,
                     const char* group)
{
  // The integer type is set before InitDouble runs, and InitDouble's own check then leaves it
  // alone.
  if (mType == kTypeNone)
    mType = kTypeInt;
  InitDouble(name, defaultValue, minValue, maxValue, 1.0, label, flags | kFlagStepped, group, kUnitCustom);
}

void IParam::InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                        const char* label, int flags, const char* group, EParamUnit unit)
{
  if (mType == kTypeNone)
    mType = kTypeDouble;
  CopyText(mName, name);
  CopyText(mLabel, label);
  CopyText(mGroup, group);
  mFlags = flags;
  mUnit = unit;
  mMin = std::min(minValue, maxValue);
  mMax = std::max(minValue, maxValue);
  // A zero, negative or NaN step fails this test and becomes 1.0, so Constrain never divides by
  // zero.
  mStep = step > 0.0 ? step : 1.0;
  mDefault = std::clamp(defaultValue, mMin, mMax);
  mValue.store(Constrain(mDefault), std::memory_order_relaxed);
  mDisplayPrecision = PrecisionForStep(mStep);
}

double IParam::Constrain(double value) const
{
  if (std::isnan(value))
    return value;
  // Steps count from zero, not from the minimum, and the clamp comes after rounding: with min 0.1
  // and step 0.25, the value 0.1 rounds to 0 and clamps back to 0.1.
  const double stepped = std::round(value / mStep) * mStep;
  return std::clamp(stepped, mMin, mMax);
}

void IParam::Set(double plainValue)
{
  const double value = Constrain(plainValue);
  if (!std::isnan(value))
    mValue.store(value, std::memory_order_relaxed);
}

double IParam::ToNormalized(double plainValue) const
{
  const double range = mMax - mMin;
  // Min equal to max would divide by zero, so that case maps to 0.
  if (range <= 0.0)
    return 0.0;
  // With range 0 to 10 and step 1, plain 2.4 constrains to 2 and gives 0.2.
  return std::clamp((Constrain(plainValue) - mMin) / range, 0.0, 1.0);
}

double IParam::FromNormalized(double normalizedValue) const
{
  return Constrain(mMin + normalizedValue * (mMax - mMin));
}

void IParam::GetDisplay(double plainValue, char* text, int textSize) const
{
  // A null or empty buffer gets nothing; otherwise snprintf truncates the text to textSize - 1
  // characters.
  if (!text || textSize <= 0)
    return;
  const double value = Constrain(plainValue);
  if (std::isnan(value))
    text[0] = '\0';
  else if (mDisplayPrecision == 0)
    std::snprintf(text, static_cast<size_t>(textSize), "%d", static_cast<int>(std::round(value)));
  else
    std::snprintf(text, static_cast<size_t>(textSize), "%.*f", mDisplayPrecision, value);
}

} // namespace iplug
