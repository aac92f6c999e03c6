// The VST3 controller's parameter objects; see IPlugVST3Parameter.h.
#include "IPlugVST3Parameter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "Utf16.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace iplug
{
using namespace Steinberg;
using namespace Steinberg::Vst;

namespace
{
constexpr int32 kString128Units = 128;
// Room for 127 UTF-16 units in any 8-bit code page, multi-byte ones included.
constexpr int kCodePageTextBytes = 4 * kString128Units;

// A host's text (at most 127 units) in the system's 8-bit code page: the active code page on
// Windows, Latin-1 elsewhere. A character the code page lacks becomes its default character
// ('?'), never a byte of its own code.
void ToCodePage(char* dst, const char16* src)
{
  int32 units = 0;
  while (src != nullptr && units < kString128Units - 1 && src[units] != 0)
    ++units;
#ifdef _WIN32
  const int n = units == 0 ? 0
                           : WideCharToMultiByte(CP_ACP, 0, reinterpret_cast<const wchar_t*>(src), units, dst,
                                                 kCodePageTextBytes - 1, nullptr, nullptr);
  dst[n > 0 ? n : 0] = 0;
#else
  int n = 0;
  for (int32 i = 0; i < units; ++i)
  {
    const char16 unit = src[i];
    // A surrogate pair is one character.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < units && src[i + 1] >= 0xDC00 && src[i + 1] < 0xE000)
      ++i;
    dst[n++] = unit <= 0xFF ? static_cast<char>(unit) : '?';
  }
  dst[n] = 0;
#endif
}

// True when the host's text is exactly the ASCII text, unit for unit.
bool IsText(const char16* text, const char* ascii)
{
  if (text == nullptr)
    return false;
  int32 i = 0;
  for (; i < kString128Units && ascii[i] != 0; ++i)
    if (text[i] != static_cast<char16>(ascii[i]))
      return false;
  return i < kString128Units && text[i] == 0;
}

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

// True when the decimal number in [begin, end) is at least 1 in magnitude, which tells a number
// too large for float64 from one too small: the position of its leading significant digit
// relative to the decimal point, moved by the exponent.
bool AtLeastOne(const char* begin, const char* end)
{
  long lead = 0;
  const char* p = begin;
  while (p < end && *p == '0')
    ++p;
  for (; p < end && IsDigit(*p); ++p)
    ++lead;
  if (p < end && *p == '.')
    for (++p; lead == 0 && p < end && *p == '0'; ++p)
      --lead;
  while (p < end && *p != 'e' && *p != 'E')
    ++p;
  if (p < end)
  {
    const bool negativeExponent = *++p == '-';
    long exponent = 0;
    for (p += (*p == '+' || *p == '-') ? 1 : 0; p < end; ++p)
      exponent = exponent < 100000 ? exponent * 10 + (*p - '0') : exponent;
    lead += negativeExponent ? -exponent : exponent;
  }
  return lead > 0;
}

// The decimal number at the start of the text, after blanks: an optional sign, digits with an
// optional decimal point, an optional exponent. Text that does not begin with one, "nan" and
// "inf" among them, reads as 0; a number beyond the float64 range reads as an infinity of its
// sign, or as 0 when it is too small. Independent of the process locale.
double ReadDecimal(const char* text)
{
  while (*text == ' ' || (*text >= '\t' && *text <= '\r'))
    ++text;
  const bool negative = *text == '-';
  if (*text == '+' || *text == '-')
    ++text;
  // from_chars also reads "nan" and "inf"; a decimal number begins with a digit or a point.
  if (!IsDigit(*text) && !(*text == '.' && IsDigit(text[1])))
    return 0.0;
  double value = 0.0;
  const auto result = std::from_chars(text, text + std::strlen(text), value);
  if (result.ec == std::errc::result_out_of_range)
    value = AtLeastOne(text, result.ptr) ? std::numeric_limits<double>::infinity() : 0.0;
  else if (result.ec != std::errc())
    value = 0.0;
  return negative ? -value : value;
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
  char text[kCodePageTextBytes];
  ToCodePage(text, string);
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
  if (std::isnan(valueNormalized))
    return 0.0;
  const double twice = std::clamp(2.0 * valueNormalized, static_cast<double>(std::numeric_limits<int>::min()),
                                  static_cast<double>(std::numeric_limits<int>::max()));
  return static_cast<ParamValue>(std::min(static_cast<int>(twice), 1));
}

void IPlugVST3BypassParameter::toString(ParamValue valueNormalized, String128 string) const
{
  WidenInto(string, kString128Units, kEntries[toPlain(valueNormalized) >= 1.0 ? 1 : 0]);
}

bool IPlugVST3BypassParameter::fromString(const TChar* string, ParamValue& valueNormalized) const
{
  for (int32 i = 0; i < static_cast<int32>(std::size(kEntries)); ++i)
  {
    if (IsText(string, kEntries[i]))
    {
      valueNormalized = toNormalized(i);
      return true;
    }
  }
  return false;
}

ParamValue IPlugVST3BypassParameter::toNormalized(ParamValue plainValue) const
{
  return plainValue / mInfo.stepCount;
}
} // namespace iplug
