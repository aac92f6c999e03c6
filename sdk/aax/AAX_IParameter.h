// AAX_IParameter: one host parameter of an effect, as its parameter manager holds it; with the
// taper (normalised <-> real value) and display (real value <-> text) delegate interfaces.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_CString.h"

class AAX_IACFAutomationDelegate;

template <typename T>
class AAX_ITaperDelegate {
 public:
  virtual ~AAX_ITaperDelegate() = default;
  // The normalised value must be a number.
  virtual T NormalizedToReal(double normalizedValue) const = 0;
  virtual double RealToNormalized(T realValue) const = 0;
};

template <typename T>
class AAX_IDisplayDelegate {
 public:
  virtual ~AAX_IDisplayDelegate() = default;
  virtual bool ValueToString(T value, AAX_CString* text) const = 0;
  // False when the text is not one of the delegate's; the value is then still written.
  virtual bool StringToValue(const AAX_CString& text, T* value) const = 0;
};

class AAX_IParameter {
 public:
  virtual ~AAX_IParameter() = default;

  virtual const char* Identifier() const = 0;
  virtual const char* Name() const = 0;
  virtual bool Automatable() const = 0;
  // Registers the parameter's ID with the host's automation (null: none); unregisters from the
  // previous one.
  virtual void SetAutomationDelegate(AAX_IACFAutomationDelegate* delegate) = 0;

  virtual double GetNormalizedValue() const = 0;
  // The set path: asks the host for the value (touch, set request, release), or takes it at once
  // when there is no automation delegate. False, and nothing done, when the value cannot be taken:
  // one that is not a number has no integer value.
  virtual bool SetNormalizedValue(double normalizedValue) = 0;
  // A host update: takes the value and reports a changed value back to the host's automation.
  // A value that cannot be taken is ignored.
  virtual void UpdateNormalizedValue(double normalizedValue) = 0;

  virtual uint32_t GetNumberOfSteps() const = 0;
  virtual void SetNumberOfSteps(uint32_t steps) = 0;
  virtual AAX_EParameterType GetType() const = 0;
  virtual void SetType(AAX_EParameterType type) = 0;

  // Texts of the current value, or of a normalised value; and the normalised value of a text.
  virtual bool GetValueString(AAX_CString* text) const = 0;
  virtual bool GetNormalizedValueString(double normalizedValue, AAX_CString* text) const = 0;
  virtual bool GetNormalizedValueFromString(const AAX_CString& text, double* normalizedValue) const = 0;
};
