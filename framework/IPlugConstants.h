// Small shared types of the framework: the processing sample type, the two
// signal directions and the sources of a parameter change.
#pragma once

namespace iplug
{

// Every processing hook works on float64 samples.
using sample = double;

// Direction of a channel or bus.
enum ERoute
{
  kInput = 0,
  kOutput = 1
};

// Who caused a parameter change, as handed to OnParamChange and OnParamChangeUI.
enum ParameterChangeSource
{
  kReset = 0,        // "Reset": the host initialised the instance
  kHost = 1,         // "Host": automation or a host edit
  kPresetRecall = 2, // "Preset": a state restore
  kUI = 3,           // "UI": an edit in the editor
  kDelegate = 4,     // "Editor Delegate"
  kRecompile = 5,    // "Recompile"
  kUnknown = 6       // "Unknown"
};

// Period of the framework's idle timer, in milliseconds.
inline constexpr int kIdleTimerIntervalMs = 20;

// The framework keeps at most this many characters of each plug-in name.
inline constexpr int kMaxPlugNameLength = 128;

} // namespace iplug
