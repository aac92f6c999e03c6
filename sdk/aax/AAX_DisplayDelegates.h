// Display delegates: the texts a host shows for a parameter's real value, and back.
#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "AAX_IParameter.h"

// The value as a number with Precision decimals, followed by SpaceAfter blanks.
template <typename T, int32_t Precision = 2, int32_t SpaceAfter = 0>
class AAX_CNumberDisplayDelegate final : public AAX_IDisplayDelegate<T> {
 public:
  // With Precision 2 and SpaceAfter 1, 3.14159 becomes "3.14 ". An integer T is printed through
  // double, so 5 becomes "5.00".
  bool ValueToString(T value, AAX_CString* text) const override {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(Precision), static_cast<double>(value));
    text->Set((std::string(buffer) + std::string(SpaceAfter, ' ')).c_str());
    return true;
  }

  bool StringToValue(const AAX_CString& text, T* value) const override {
    const char* begin = text.Get();
    char* end = nullptr;
    // strtod skips leading whitespace and reads the longest number it can.
    const double parsed = std::strtod(begin, &end);
    while (end && *end == ' ') ++end;
    // Rejected cases are text with no number, characters left after the blanks, and infinity or
    // NaN. Each writes T() and returns false.
    if (end == begin || !end || *end != '\0' || !std::isfinite(parsed)) {
      *value = T();
      return false;
    }
    const double lowest = static_cast<double>(std::numeric_limits<T>::lowest());
    const double highest = static_cast<double>(std::numeric_limits<T>::max());
    // An integer T is rounded half away from zero and then clamped to its range: "2.5" gives 3,
    // and "300" gives 127 for int8_t.
    const double rounded = std::numeric_limits<T>::is_integer ? std::round(parsed) : parsed;
    *value = static_cast<T>(std::fmin(std::fmax(rounded, lowest), highest));
    return true;
  }
};

// Another display delegate's text followed by a unit label.
template <typename T>
class AAX_CUnitDisplayDelegateDecorator final : public AAX_IDisplayDelegate<T> {
 public:
  AAX_CUnitDisplayDelegateDecorator(std::unique_ptr<AAX_IDisplayDelegate<T>> inner, std::string unit)
      : mInner(std::move(inner)), mUnit(std::move(unit)) {}

  bool ValueToString(T value, AAX_CString* text) const override {
    if (!mInner->ValueToString(value, text)) return false;
    text->Set((text->StdString() + mUnit).c_str());
    return true;
  }

  bool StringToValue(const AAX_CString& text, T* value) const override {
    const std::string& all = text.StdString();
    // The unit is stripped only when the text ends with it. With unit " dB", "3.00 dB" goes on as
    // "3.00", while "3.00" goes on whole.
    const bool hasUnit = !mUnit.empty() && all.size() >= mUnit.size() &&
                         all.compare(all.size() - mUnit.size(), mUnit.size(), mUnit) == 0;
    return mInner->StringToValue(hasUnit ? AAX_CString(all.substr(0, all.size() - mUnit.size())) : text, value);
  }

 private:
  std::unique_ptr<AAX_IDisplayDelegate<T>> mInner;
  std::string mUnit;
};

// Two texts, one for false and one for true. Any other text reads as false, with failure.
template <typename T>
class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate<T> {
 public:
  AAX_CBinaryDisplayDelegate(const char* falseText, const char* trueText)
      : mFalseText(falseText), mTrueText(trueText) {}

  bool ValueToString(T value, AAX_CString* text) const override {
    text->Set(value ? mTrueText.c_str() : mFalseText.c_str());
    return true;
  }

  bool StringToValue(const AAX_CString& text, T* value) const override {
    *value = text.StdString() == mTrueText;
    // Any text that matches neither leaves the value false and returns false.
    return *value || text.StdString() == mFalseText;
  }

 private:
  std::string mFalseText;
  std::string mTrueText;
};
