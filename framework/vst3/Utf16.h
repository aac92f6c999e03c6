// Text conversions between the framework's 8-bit strings and the UTF-16 fields of the VST3
// records: each 8-bit character widens to one unit; narrowing keeps the low 8 bits of a unit.
#pragma once

#include "vst3/FUnknown.h"

namespace Steinberg
{
// Copies `src` into `dst` (capacity `units`, at least 1), widening each byte to one unit,
// stopping at the source's end or `units` - 1 units; the rest of `dst` is zero-filled.
inline void WidenInto(char16* dst, int32 units, const char8* src)
{
  int32 i = 0;
  if (src != nullptr)
    for (; i < units - 1 && src[i] != 0; ++i)
      dst[i] = static_cast<char16>(static_cast<unsigned char>(src[i]));
  for (; i < units; ++i)
    dst[i] = 0;
}

// Copies at most `bytes` - 1 units of `src` into `dst`, keeping each unit's low 8 bits; NUL-ends.
inline void NarrowInto(char8* dst, int32 bytes, const char16* src)
{
  int32 i = 0;
  if (src != nullptr)
    for (; i < bytes - 1 && src[i] != 0; ++i)
      dst[i] = static_cast<char8>(src[i] & 0xFF);
  dst[i] = 0;
}

// Copies an 8-bit text into a fixed field, zero-filling the rest (no terminator if it fills it).
inline void CopyField(char8* dst, int32 bytes, const char8* src)
{
  int32 i = 0;
  if (src != nullptr)
    for (; i < bytes && src[i] != 0; ++i)
      dst[i] = src[i];
  for (; i < bytes; ++i)
    dst[i] = 0;
}
} // namespace Steinberg
