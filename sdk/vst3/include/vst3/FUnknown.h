// Basic types, result codes, 16-byte identifiers and the root interface FUnknown of the VST3
// binary interface, declared from the published VST3 binary layout.
#pragma once

#include <cstdint>
#include <cstring>

#ifdef _WIN32
#define PLUGIN_API __stdcall
#else
#define PLUGIN_API
#endif

namespace Steinberg
{
using int8 = char;
using char8 = char;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;
using int64 = std::int64_t;
using uint64 = std::uint64_t;
using TBool = uint8;
using tresult = int32;
using char16 = char16_t;
using TChar = char16;
using TUID = char[16];
using FIDString = const char8*;

// Result codes: COM values on Windows, small integers elsewhere.
#ifdef _WIN32
inline constexpr tresult kNoInterface = static_cast<tresult>(0x80004002u);
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = static_cast<tresult>(0x80070057u);
inline constexpr tresult kNotImplemented = static_cast<tresult>(0x80004001u);
inline constexpr tresult kInternalError = static_cast<tresult>(0x80004005u);
inline constexpr tresult kNotInitialized = static_cast<tresult>(0x8000FFFFu);
inline constexpr tresult kOutOfMemory = static_cast<tresult>(0x8007000Eu);
#else
inline constexpr tresult kNoInterface = -1;
inline constexpr tresult kResultOk = 0;
inline constexpr tresult kResultTrue = kResultOk;
inline constexpr tresult kResultFalse = 1;
inline constexpr tresult kInvalidArgument = 2;
inline constexpr tresult kNotImplemented = 3;
inline constexpr tresult kInternalError = 4;
inline constexpr tresult kNotInitialized = 5;
inline constexpr tresult kOutOfMemory = 6;
#endif

// A 16-byte interface or class identifier. FromWords lays out the four 32-bit words as the
// platform does: each word big-endian on Linux; COM GUID order on Windows (first word and the
// two halves of the second little-endian, the last eight bytes as written).
struct Uid
{
  char8 bytes[16];

  static constexpr Uid FromWords(uint32 w1, uint32 w2, uint32 w3, uint32 w4)
  {
    Uid id{};
#ifdef _WIN32
    const uint32 head[3] = {w1, w2 >> 16, w2 & 0xFFFFu};
    const int headBytes[3] = {4, 2, 2};
    int pos = 0;
    for (int i = 0; i < 3; ++i)
      for (int b = 0; b < headBytes[i]; ++b)
        id.bytes[pos++] = static_cast<char8>((head[i] >> (8 * b)) & 0xFFu);
    const uint32 tail[2] = {w3, w4};
    for (uint32 word : tail)
      for (int b = 3; b >= 0; --b)
        id.bytes[pos++] = static_cast<char8>((word >> (8 * b)) & 0xFFu);
#else
    const uint32 words[4] = {w1, w2, w3, w4};
    int pos = 0;
    for (uint32 word : words)
      for (int b = 3; b >= 0; --b)
        id.bytes[pos++] = static_cast<char8>((word >> (8 * b)) & 0xFFu);
#endif
    return id;
  }

  // True when the 16 bytes at `other` equal this identifier; false for a null pointer.
  bool Matches(const char8* other) const
  {
    return other != nullptr && std::memcmp(bytes, other, sizeof(bytes)) == 0;
  }

  constexpr bool operator==(const Uid&) const = default;
};
static_assert(sizeof(Uid) == 16);

class FUnknown
{
public:
  virtual tresult PLUGIN_API queryInterface(const TUID iid, void** obj) = 0;
  virtual uint32 PLUGIN_API addRef() = 0;
  virtual uint32 PLUGIN_API release() = 0;
  static constexpr Uid iid = Uid::FromWords(0x00000000, 0x00000000, 0xC0000000, 0x00000046);
};
} // namespace Steinberg
