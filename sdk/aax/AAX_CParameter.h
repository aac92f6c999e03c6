// AAX_CParameter<T>: a host parameter holding a value of type T, with its taper and display
// delegates. The value is stored atomically: the audio thread may read it while the host's
// threads set it.
#pragma once

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <type_traits>

#include "AAX_IACFInterfaces.h"
#include "AAX_IParameter.h"

template <typename T>
class AAX_CParameter final : public AAX_IParameter {
 public:
  // Takes ownership of the taper and the display delegate; every value conversion dereferences
  // them, so both must be non-null.
  AAX_CParameter(const char* id, const char* name, T defaultValue,
                 std::unique_ptr<AAX_ITaperDelegate<T>> taper, std::unique_ptr<AAX_IDisplayDelegate<T>> display,
                 bool automatable)
      : mID(id), mName(name), mValue(defaultValue), mTaper(std::move(taper)), mDisplay(std::move(display)),
        mAutomatable(automatable) {}

  // Unregisters the ID from the host's delegate, so the host is not left holding a parameter that
  // is gone.
  ~AAX_CParameter() override { SetAutomationDelegate(nullptr); }

  const char* Identifier() const override { return mID.c_str(); }
  const char* Name() const override { return mName.c_str(); }
  bool Automatable() const override { return mAutomatable; }

  // Unregisters from the old delegate before registering with the new one; passing the same
  // delegate unregisters and then re-registers it.
  void SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate) override {
    if (mAutomationDelegate) mAutomationDelegate->UnregisterParameter(Identifier());
    mAutomationDelegate = delegate;
    if (mAutomationDelegate) mAutomationDelegate->RegisterParameter(Identifier());
  }

  T GetValue() const { return mValue.load(); }
  // The stored real value is mapped through the taper on every read; nothing normalised is cached.
  double GetNormalizedValue() const override { return mTaper->RealToNormalized(GetValue()); }

  bool SetNormalizedValue(double normalizedValue) override {
    if (!Takes(normalizedValue)) return false;
    const T value = mTaper->NormalizedToReal(normalizedValue);
    // Without an automation delegate, the value is stored directly.
    if (!mAutomationDelegate) {
      mValue.store(value);
      return true;
    }
    // With a delegate, nothing is stored here. A touch, a set and a release request go to the host
    // in that order, and the set request carries the value after a round trip through the taper.
    mAutomationDelegate->PostTouchRequest(Identifier());
    mAutomationDelegate->PostSetValueRequest(Identifier(), mTaper->RealToNormalized(value));
    mAutomationDelegate->PostReleaseRequest(Identifier());
    return true;
  }

  void UpdateNormalizedValue(double normalizedValue) override {
    if (!Takes(normalizedValue)) return;
    const T value = mTaper->NormalizedToReal(normalizedValue);
    // exchange stores the value and returns the old one in a single step, so the host is told only
    // when the stored value actually changed.
    if (mValue.exchange(value) != value && mAutomationDelegate)
      mAutomationDelegate->PostCurrentValue(Identifier(), mTaper->RealToNormalized(value));
  }

  uint32_t GetNumberOfSteps() const override { return mNumberOfSteps; }
  void SetNumberOfSteps(uint32_t steps) override { mNumberOfSteps = steps; }
  AAX_EParameterType GetType() const override { return mType; }
  void SetType(AAX_EParameterType type) override { mType = type; }

  bool GetValueString(AAX_CString* text) const override { return mDisplay->ValueToString(GetValue(), text); }

  bool GetNormalizedValueString(double normalizedValue, AAX_CString* text) const override {
    if (!Takes(normalizedValue)) return false;
    return mDisplay->ValueToString(mTaper->NormalizedToReal(normalizedValue), text);
  }

  bool GetNormalizedValueFromString(const AAX_CString& text, double* normalizedValue) const override {
    // If the delegate fails without writing, value stays at T{}; its normalised position is
    // written anyway, and the result says whether to use it.
    T value{};
    const bool understood = mDisplay->StringToValue(text, &value);
    *normalizedValue = mTaper->RealToNormalized(value);
    return understood;
  }

 private:
  // Whether the taper can turn the normalised value into a T: a value that is not a number has no
  // integer, while a two-state taper decides it by comparison like any other.
  static bool Takes(double normalizedValue) {
    // For an int parameter NaN gives false; for a bool or double parameter NaN is passed on to the
    // taper.
    return std::is_same_v<T, bool> || !std::is_integral_v<T> || !std::isnan(normalizedValue);
  }

  std::string mID;
  std::string mName;
  std::atomic<T> mValue;
  std::unique_ptr<AAX_ITaperDelegate<T>> mTaper;
  std::unique_ptr<AAX_IDisplayDelegate<T>> mDisplay;
  bool mAutomatable;
  // A new parameter has two steps and the continuous type until these are set.
  uint32_t mNumberOfSteps = 2;
  AAX_EParameterType mType = AAX_eParameterType_Continuous;
  // Not owned: it is borrowed from the parameter manager.
  AAX_IACFAutomationDelegate* mAutomationDelegate = nullptr;
};
