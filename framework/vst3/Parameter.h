// Stand-in of the VST3 SDK's controller parameter object: a ParameterInfo record and the
// current normalised value, with virtual conversions that the framework's parameter classes
// fill in. Used on the host's main thread and the editor's thread only.
#pragma once

#include "vst3/IEditController.h"

namespace Steinberg
{
namespace Vst
{
class Parameter
{
public:
  explicit Parameter(const ParameterInfo& info)
    : mInfo(info)
    , mValueNormalized(info.defaultNormalizedValue)
  {
  }
  virtual ~Parameter() = default;

  const ParameterInfo& getInfo() const { return mInfo; }
  ParameterInfo& getInfo() { return mInfo; }

  // Takes a normalised value clamped to [0, 1]; a value that is not a number is refused and
  // the held value stays. True when the held value changed.
  virtual bool setNormalized(ParamValue value)
  {
    if (!(value == value))
      return false;
    value = value < 0.0 ? 0.0 : (value > 1.0 ? 1.0 : value);
    if (value == mValueNormalized)
      return false;
    mValueNormalized = value;
    return true;
  }
  virtual ParamValue getNormalized() const { return mValueNormalized; }

  // Value text of a normalised value (String128 out); text to normalised value (false: refused).
  virtual void toString(ParamValue valueNormalized, String128 string) const = 0;
  virtual bool fromString(const TChar* string, ParamValue& valueNormalized) const = 0;
  virtual ParamValue toPlain(ParamValue valueNormalized) const = 0;
  virtual ParamValue toNormalized(ParamValue plainValue) const = 0;

protected:
  ParameterInfo mInfo;
  ParamValue mValueNormalized;
};
} // namespace Vst
} // namespace Steinberg
