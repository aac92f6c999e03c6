// The configuration record a plug-in hands to the framework at construction,
// the (empty) instance information, and four-character codes.
#pragma once

#include <cstdint>

namespace iplug
{

// A 32-bit code made of four ASCII letters, the first in the most significant byte.
constexpr int32_t FourCharCode(const char (&code)[5])
{
  return static_cast<int32_t>((static_cast<uint32_t>(static_cast<unsigned char>(code[0])) << 24) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[1])) << 16) |
                              (static_cast<uint32_t>(static_cast<unsigned char>(code[2])) << 8) |
                              static_cast<uint32_t>(static_cast<unsigned char>(code[3])));
}

// Identity and capabilities of a plug-in. Read once, during construction; the
// framework copies what it keeps. Texts are NUL-terminated ASCII.
struct PluginConfig
{
  int32_t ParamCount = 0;
  int32_t PresetCount = 0;
  const char* ChannelIO = "";     // e.g. "1-1 2-2": configurations "inputs-outputs", blank separated
  const char* PluginName = "";
  const char* ProductName = "";
  const char* MakerName = "";
  int32_t VendorVersion = 0;      // major << 16 | minor << 8 | third
  int32_t PluginCode = 0;         // four-character code
  int32_t MakerCode = 0;          // four-character code
  int32_t Latency = 0;            // samples
  bool MidiIn = false;
  bool MidiOut = false;
  bool Mpe = false;
  bool StateChunks = false;
  int32_t PluginKind = 0;         // 0 effect, 1 instrument
  bool HasEditor = false;
  int32_t DefaultWidth = 0;       // editor size in pixels at draw scale 1.0
  int32_t DefaultHeight = 0;
  int32_t MinWidth = 0;
  int32_t MaxWidth = 0;
  int32_t MinHeight = 0;
  int32_t MaxHeight = 0;
  bool HostResize = false;
  const char* BundleId = "";
};

// What a host-facing layer passes to a new plug-in instance; it carries nothing.
struct InstanceInfo
{
};

} // namespace iplug
