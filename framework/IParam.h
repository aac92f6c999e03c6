// A parameter of the plug-in: name, range, step, default and the current value,
// which is stored and read atomically so that any thread may touch it.
// Values are "plain" (the step number for stepped parameters); hosts and the
// editor see them normalised to [0, 1].
#pragma once

#include <atomic>

namespace iplug
{

class IParam
{
public:
  enum EParamType
  {
    kTypeNone = 0,
    kTypeBool,
    kTypeInt,
    kTypeEnum,
    kTypeDouble
  };

  enum EFlags
  {
    kFlagsNone = 0,
    kFlagCannotAutomate = 0x1,
    kFlagStepped = 0x2
  };

  // Unit codes the host layers may report; the integer initialiser uses the custom unit.
  enum EParamUnit
  {
    kUnitCustom = 21
  };

  // Names, labels and groups are kept in fixed fields of this size, NUL included.
  static constexpr int kMaxNameLength = 32;

  IParam();

  // Integer parameter with step 1: sets the integer type if none is set yet, then
  // runs InitDouble with the stepped flag added.
  void InitInt(const char* name, int defaultValue, int minValue, int maxValue, const char* label = "",
               int flags = kFlagsNone, const char* group = "");

  // The full initialiser: copies the texts, stores range, step and default, sets
  // the value to Constrain(default) and derives the display precision from the step.
  void InitDouble(const char* name, double defaultValue, double minValue, double maxValue, double step,
                  const char* label = "", int flags = kFlagsNone, const char* group = "",
                  EParamUnit unit = kUnitCustom);

  // The nearest step (halves away from zero), clamped to [min, max].
  // A value that is not a number passes through unchanged.
  double Constrain(double value) const;

  // Normalised <-> plain. ToNormalized constrains first and clips to [0, 1];
  // FromNormalized returns Constrain(min + normalized * (max - min)). A value that
  // is not a number gives one that is not a number.
  double ToNormalized(double plainValue) const;
  double FromNormalized(double normalizedValue) const;

  // Current value: read and written atomically (relaxed), always constrained.
  // Setting a value that is not a number, plain or normalised, changes nothing: the
  // parameter keeps its previous value.
  double Value() const { return mValue.load(std::memory_order_relaxed); }
  int Int() const { return static_cast<int>(Value()); }
  bool Bool() const { return Value() >= 0.5; }
  double GetNormalized() const { return ToNormalized(Value()); }
  void Set(double plainValue);
  void SetNormalized(double normalizedValue) { Set(FromNormalized(normalizedValue)); }
  void SetToDefault() { Set(mDefault); }

  // Value text of a plain value: "%d" of the rounded value at display precision
  // 0, otherwise fixed-point with that many decimals; no label. A value that is not
  // a number has no step to show and gives the empty text.
  void GetDisplay(double plainValue, char* text, int textSize) const;
  void GetDisplay(char* text, int textSize) const { GetDisplay(Value(), text, textSize); }

  const char* GetName() const { return mName; }
  const char* GetLabel() const { return mLabel; }
  const char* GetGroup() const { return mGroup; }
  EParamType Type() const { return mType; }
  EParamUnit Unit() const { return mUnit; }
  int GetFlags() const { return mFlags; }
  bool GetStepped() const { return (mFlags & kFlagStepped) != 0; }
  bool GetCanAutomate() const { return (mFlags & kFlagCannotAutomate) == 0; }
  double GetMin() const { return mMin; }
  double GetMax() const { return mMax; }
  double GetRange() const { return mMax - mMin; }
  double GetStep() const { return mStep; }
  double GetDefault() const { return mDefault; }
  double GetDefaultNormalized() const { return ToNormalized(mDefault); }
  int GetDisplayPrecision() const { return mDisplayPrecision; }

private:
  EParamType mType = kTypeNone;
  EParamUnit mUnit = kUnitCustom;
  int mFlags = kFlagsNone;
  int mDisplayPrecision = 0;
  double mMin = 0.0;
  double mMax = 1.0;
  double mStep = 1.0;
  double mDefault = 0.0;
  std::atomic<double> mValue{0.0};
  char mName[kMaxNameLength] = {};
  char mLabel[kMaxNameLength] = {};
  char mGroup[kMaxNameLength] = {};
};

} // namespace iplug
