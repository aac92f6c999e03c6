// Types, enums and constants shared by the Steinberg::Vst interfaces; declared from the
// published VST3 binary layout. Its structs lay out naturally on x86-64 (pack 16 changes nothing).
#pragma once

#include "vst3/FUnknown.h"

namespace Steinberg
{
namespace Vst
{
using String128 = TChar[128];
using ParamID = uint32;
using ParamValue = double;
using SampleRate = double;
using Sample32 = float;
using Sample64 = double;
using TSamples = int64;
using TQuarterNotes = double;
using SpeakerArrangement = uint64;
using Speaker = uint64;
using MediaType = int32;
using BusDirection = int32;
using BusType = int32;
using IoMode = int32;
using UnitID = int32;
using ProgramListID = int32;
using KnobMode = int32;
using CtrlNumber = int16;

inline constexpr ParamID kNoParamId = 0xFFFFFFFFu;
inline constexpr const char8* kVstVersionString = "VST 3.7.6";

enum MediaTypes : int32
{
  kAudio = 0,
  kEvent = 1,
  kNumMediaTypes = 2
};

enum BusDirections : int32
{
  kInput = 0,
  kOutput = 1
};

enum BusTypes : int32
{
  kMain = 0,
  kAux = 1
};

enum IoModes : int32
{
  kSimple = 0,
  kAdvanced = 1,
  kOfflineProcessing = 2
};

enum SymbolicSampleSizes : int32
{
  kSample32 = 0,
  kSample64 = 1
};

enum ProcessModes : int32
{
  kRealtime = 0,
  kPrefetch = 1,
  kOffline = 2
};

// Class flags of the audio class record.
enum ComponentFlags : uint32
{
  kDistributable = 1 << 0,
  kSimpleModeSupported = 1 << 1
};

inline constexpr uint32 kNoTail = 0;
inline constexpr uint32 kInfiniteTail = 0xFFFFFFFFu;

inline constexpr const char8* kVstAudioEffectClass = "Audio Module Class";
inline constexpr const char8* kVstComponentControllerClass = "Component Controller Class";

namespace SpeakerArr
{
inline constexpr SpeakerArrangement kEmpty = 0;
inline constexpr SpeakerArrangement kMono = 1ull << 19;
inline constexpr SpeakerArrangement kStereo = 0x3;
} // namespace SpeakerArr

inline constexpr UnitID kRootUnitId = 0;
inline constexpr UnitID kNoParentUnitId = -1;
inline constexpr ProgramListID kNoProgramListId = -1;
} // namespace Vst
} // namespace Steinberg
