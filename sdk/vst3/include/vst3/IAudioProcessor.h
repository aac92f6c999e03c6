// The audio processor interface with its processing records, the parameter-change queues a
// host hands in with each block, and the process-context request; declared from the published
// VST3 binary layout.
#pragma once

#include <cstddef>

#include "vst3/VstTypes.h"

namespace Steinberg
{
namespace Vst
{
// Only declared here: ProcessData holds pointers to event lists, so their layout is not needed in
// this header.
class IEventList;

// Passed to setupProcessing; processMode takes ProcessModes values, symbolicSampleSize takes
// SymbolicSampleSizes values and sampleRate is in Hz.
struct ProcessSetup
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 maxSamplesPerBlock;
  SampleRate sampleRate;
};

// One bus of channel buffers; the union member to read follows ProcessData::symbolicSampleSize,
// kSample32 for channelBuffers32 and kSample64 for channelBuffers64.
struct AudioBusBuffers
{
  int32 numChannels;
  // Being 64 bits wide, the mask can describe only channels 0 to 63.
  uint64 silenceFlags; // bit n set: channel n holds only zeros
  // Anonymous so both pointer views share offset 16, which the static_assert below checks.
  union
  {
    Sample32** channelBuffers32;
    Sample64** channelBuffers64;
  };
};

struct Chord
{
  uint8 keyNote;
  uint8 rootNote;
  int16 chordMask;
};

struct FrameRate
{
  uint32 framesPerSecond;
  uint32 flags;
};

// Each Valid bit in state says whether the matching field may be read; for example tempo counts
// only when kTempoValid (bit 10, value 1024) is set.
struct ProcessContext
{
  enum StatesAndFlags : uint32
  {
    kPlaying = 1 << 1,
    kCycleActive = 1 << 2,
    kRecording = 1 << 3,
    kSystemTimeValid = 1 << 8,
    kProjectTimeMusicValid = 1 << 9,
    kTempoValid = 1 << 10,
    kBarPositionValid = 1 << 11,
    kCycleValid = 1 << 12,
    kTimeSigValid = 1 << 13,
    kSmpteValid = 1 << 14,
    kClockValid = 1 << 15,
    kContTimeValid = 1 << 17,
    kChordValid = 1 << 18
  };

  // A combination of StatesAndFlags bits.
  uint32 state;
  SampleRate sampleRate;            // Hz
  TSamples projectTimeSamples;      // samples
  int64 systemTime;                 // ns
  TSamples continousTimeSamples;    // samples
  TQuarterNotes projectTimeMusic;   // quarter notes
  TQuarterNotes barPositionMusic;   // quarter notes
  TQuarterNotes cycleStartMusic;    // quarter notes
  TQuarterNotes cycleEndMusic;      // quarter notes
  double tempo;                     // beats per minute
  int32 timeSigNumerator;
  int32 timeSigDenominator;
  Chord chord;
  int32 smpteOffsetSubframes;       // 1/80 of a frame
  FrameRate frameRate;
  int32 samplesToNextClock;         // samples
};

// Automation points of one parameter within the current block: getPoint reads a sample offset and
// a normalised value by index, and addPoint reports the new point's index through its
// out-parameter.
class IParamValueQueue : public FUnknown
{
public:
  virtual ParamID PLUGIN_API getParameterId() = 0;
  virtual int32 PLUGIN_API getPointCount() = 0;
  virtual tresult PLUGIN_API getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
  virtual tresult PLUGIN_API addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
  static constexpr Uid iid = Uid::FromWords(0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA);
};

// The queues of one block, read by index from 0 to getParameterCount() - 1; addParameterData
// returns a queue for the id and reports its index.
class IParameterChanges : public FUnknown
{
public:
  virtual int32 PLUGIN_API getParameterCount() = 0;
  virtual IParamValueQueue* PLUGIN_API getParameterData(int32 index) = 0;
  virtual IParamValueQueue* PLUGIN_API addParameterData(const ParamID& id, int32& index) = 0;
  static constexpr Uid iid = Uid::FromWords(0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D);
};

// Handed to process once per block; numSamples counts frames per channel, and inputs and outputs
// point to numInputs and numOutputs bus records.
struct ProcessData
{
  int32 processMode;
  int32 symbolicSampleSize;
  int32 numSamples;
  int32 numInputs;
  int32 numOutputs;
  AudioBusBuffers* inputs;
  AudioBusBuffers* outputs;
  IParameterChanges* inputParameterChanges;
  IParameterChanges* outputParameterChanges;
  IEventList* inputEvents;
  IEventList* outputEvents;
  ProcessContext* processContext;
};

// The asserts pin each record to the binary layout: three int32 fields end at 12, so the double
// sampleRate is padded to 16, giving 24 bytes.
static_assert(sizeof(ProcessSetup) == 24 && offsetof(ProcessSetup, sampleRate) == 16);
// numChannels at 0, four bytes of padding, silenceFlags at 8, and the pointer union at 16.
static_assert(sizeof(AudioBusBuffers) == 24 && offsetof(AudioBusBuffers, silenceFlags) == 8 &&
              offsetof(AudioBusBuffers, channelBuffers32) == 16 && offsetof(AudioBusBuffers, channelBuffers64) == 16);
// The 4-byte chord at 88 is followed by smpteOffsetSubframes at 92 and the 8-byte frameRate at 96;
// samplesToNextClock ends at 108, padded to 112 for the 8-byte alignment.
static_assert(sizeof(ProcessContext) == 112 && offsetof(ProcessContext, sampleRate) == 8 &&
              offsetof(ProcessContext, tempo) == 72 && offsetof(ProcessContext, chord) == 88 &&
              offsetof(ProcessContext, frameRate) == 96 && offsetof(ProcessContext, samplesToNextClock) == 104);
// Five int32 fields fill 20 bytes, padded to 24 for the first pointer; seven 8-byte pointers then
// end at 80.
static_assert(sizeof(ProcessData) == 80 && offsetof(ProcessData, inputs) == 24 &&
              offsetof(ProcessData, inputParameterChanges) == 40 && offsetof(ProcessData, processContext) == 72);

// setupProcessing gives the ProcessSetup, setProcessing switches processing on and off, and
// process handles one ProcessData block at a time.
class IAudioProcessor : public FUnknown
{
public:
  virtual tresult PLUGIN_API setBusArrangements(SpeakerArrangement* inputs, int32 numIns,
                                                SpeakerArrangement* outputs, int32 numOuts) = 0;
  virtual tresult PLUGIN_API getBusArrangement(BusDirection dir, int32 index, SpeakerArrangement& arr) = 0;
  virtual tresult PLUGIN_API canProcessSampleSize(int32 symbolicSampleSize) = 0;
  virtual uint32 PLUGIN_API getLatencySamples() = 0;
  virtual tresult PLUGIN_API setupProcessing(ProcessSetup& setup) = 0;
  virtual tresult PLUGIN_API setProcessing(TBool state) = 0;
  virtual tresult PLUGIN_API process(ProcessData& data) = 0;
  // Returns kNoTail, kInfiniteTail or a count of samples.
  virtual uint32 PLUGIN_API getTailSamples() = 0;
  static constexpr Uid iid = Uid::FromWords(0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D);
};

// Lets the plug-in tell the host, as a uint32 mask, which process-context fields it needs.
class IProcessContextRequirements : public FUnknown
{
public:
  virtual uint32 PLUGIN_API getProcessContextRequirements() = 0;
  static constexpr Uid iid = Uid::FromWords(0x2A654303, 0xEF764E3D, 0x95B5FE83, 0x730EF6D0);
};
} // namespace Vst
} // namespace Steinberg
