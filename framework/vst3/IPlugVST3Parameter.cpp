// The VST3 controller's parameter objects; see IPlugVST3Parameter.h.
#include "IPlugVST3Parameter.h"

#include <charconv>
#include <cstring>

#include "Utf16.h"

namespace iplug
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 kString128Units = 128;

// A decimal number at the start of the text (after blanks and an optional '+'); 0 when there
// is none. Independent of the process locale.
double ReadDecimal(const char* text)
{
  while (*text == ' ' || *text == '\t')
    ++text;
  if (*text == '+')
    ++text;
  double value = 0.0;
  const char* end = text + std::strlen(text);
  const auto result = std::from_chars(text, end, value);
  return result.ec == std::errc() ? value : 0.0;
}
} // namespace

IPlugVST3Parameter::IPlugVST3Parameter(IParam& param, ParamID id, UnitID unitId)
  : Parameter(MakeInfo(param, id, unitId))
  , mParam(param)
{
}

ParameterInfo IPlugVST3Parameter::MakeInfo(const IParam& param, ParamID id, UnitID unitId)
{
  ParameterInfo info{};
  info.id = id;
  WidenInto(info.title, kString128Units, param.GetName());
  WidenInto(info.shortTitle, kString128Units, "");
  WidenInto(info.units, kString128Units, param.GetLabel());
  info.stepCount = param.Type() == IParam::kTypeDouble ? 0 : static_cast<int32>(param.GetRange());
  info.defaultNormalizedValue = param.GetDefaultNormalized();
  info.unitId = unitId;
  info.flags = ParameterInfo::kNoFlags;
  if (param.GetCanAutomate())
    info.flags |= ParameterInfo::kCanAutomate;
  if (param.Type() == IParam::kTypeEnum)
    info.flags |= ParameterInfo::kIsList;
  return info;
}

void IPlugVST3Parameter::toString(ParamValue valueNormalized, String128 string) const
{
  char text[kString128Units];
  mParam.GetDisplay(mParam.FromNormalized(valueNormalized), text, kString128Units);
  WidenInto(string, kString128Units, text);
}

bool IPlugVST3Parameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  char text[kString128Units];
  NarrowInto(text, kString128Units, string);
  valueNormalized = mParam.ToNormalized(ReadDecimal(text));
  return true;
}

ParamValue IPlugVST3Parameter::toPlain(ParamValue valueNormalized) const
{
  return mParam.FromNormalized(valueNormalized);
}

ParamValue IPlugVST3Parameter::toNormalized(ParamValue plainValue) const
{
  return mParam.ToNormalized(plainValue);
}

IPlugVST3BypassParameter::IPlugVST3BypassParameter()
  : Parameter([] {
    ParameterInfo info{};
    info.id = kVst3BypassParamId;
    WidenInto(info.title, kString128Units, "Bypass");
    WidenInto(info.shortTitle, kString128Units, "");
    WidenInto(info.units, kString128Units, "");
    info.stepCount = static_cast<int32>(std::size(kEntries)) - 1;
    info.defaultNormalizedValue = 0.0;
    info.unitId = kRootUnitId;
    info.flags = ParameterInfo::kCanAutomate | ParameterInfo::kIsList | ParameterInfo::kIsBypass;
    return info;
  }())
{
}

ParamValue IPlugVST3BypassParameter::toPlain(ParamValue valueNormalized) const
{
  if (!(valueNormalized > 0.0))
    return 0.0;
  return valueNormalized >= 0.5 ? 1.0 : 0.0;
}

void IPlugVST3BypassParameter::toString(ParamValue valueNormalized, String128 string) const
{
  WidenInto(string, kString128Units, kEntries[static_cast<int>(toPlain(valueNormalized))]);
}

bool IPlugVST3BypassParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  char text[kString128Units];
  NarrowInto(text, kString128Units, string);
  for (int32 i = 0; i < static_cast<int32>(std::size(kEntries)); ++i)
  {
    if (std::strcmp(text, kEntries[i]) == 0)
    {
      valueNormalized = toNormalized(i);
      return true;
    }
  }
  return false;
}

ParamValue IPlugVST3BypassParameter::toNormalized(ParamValue plainValue) const
{
  const ParamValue normalized = plainValue / mInfo.stepCount;
  if (!(normalized > 0.0))
    return 0.0;
  return normalized > 1.0 ? 1.0 : normalized;
}
} // namespace iplug
