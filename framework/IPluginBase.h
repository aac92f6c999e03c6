// The plug-in side of the framework: the configuration it keeps, the parser of
// channel configurations, the host identification and the state hooks with
// their default parameter serialisation (one float64 per parameter, index order).
#pragma once

#include <string>
#include <vector>

#include "IPlugConfig.h"
#include "IPlugConstants.h"
#include "igraphics/IGEditorDelegate.h"

namespace iplug
{

// One channel configuration: the channel count of every input bus and output bus.
struct IOConfig
{
  std::vector<int> InputBusChannels;
  std::vector<int> OutputBusChannels;

  int NBuses(ERoute direction) const;
  // 0 for a bus that does not exist.
  int NChansOnBus(ERoute direction, int busIdx) const;
  int TotalNChannels(ERoute direction) const;
};

class IPluginBase : public igraphics::IGEditorDelegate
{
public:
  explicit IPluginBase(const PluginConfig& config);
  ~IPluginBase() override;

  // ---- Identity (names keep at most kMaxPlugNameLength characters) ----
  const char* GetPluginName() const { return mPluginName.c_str(); }
  const char* GetProductName() const { return mProductName.c_str(); }
  const char* GetMfrName() const { return mMfrName.c_str(); }
  const char* GetBundleID() const { return mBundleID.c_str(); }
  int GetPluginVersion() const { return mVersion; }
  // "major.minor.third", e.g. "2.0.0" for 0x20000.
  static std::string VersionText(int version);
  std::string GetPluginVersionText() const { return VersionText(mVersion); }
  int GetUniqueID() const { return mUniqueID; }
  int GetMfrID() const { return mMfrID; }
  int NPresets() const { return mNPresets; }
  bool DoesMIDIIn() const { return mMidiIn; }
  bool DoesMIDIOut() const { return mMidiOut; }
  bool DoesMPE() const { return mMpe; }
  bool DoesStateChunks() const { return mStateChunks; }
  int GetPluginKind() const { return mPluginKind; }
  bool IsInstrument() const { return mPluginKind == 1; }
  bool HasUI() const { return mHasUI; }
  bool GetHostResize() const { return mHostResize; }
  int GetDefaultEditorWidth() const { return mDefaultWidth; }
  int GetDefaultEditorHeight() const { return mDefaultHeight; }

  // ---- Channel configurations (the processor keeps the parsed list) ----
  // Parses configurations separated by blanks, each "inputs-outputs", each side one
  // or more bus channel counts separated by '.': "1-1 2-2", "2.1-2". A bus "*" has
  // -64 channels (any); a bus of 0 channels is not kept. Malformed
  // configurations are skipped. Fills the four maxima: channel totals and bus counts.
  // Returns the number of configurations.
  static int ParseChannelIO(const char* text, std::vector<IOConfig>& configs, int& maxNInputChans,
                             int& maxNOutputChans, int& maxNInputBuses, int& maxNOutputBuses);

  // ---- Host identification ----
  int GetHost() const { return mHost; } // -1 until known, 0 when not recognised
  int GetHostVersion() const { return mHostVersion; }
  void SetHost(int hostId, int version);

  // ---- State (main thread) ----
  // State writer; the default appends the parameter values only.
  virtual bool SerializeState(IByteChunk& chunk) const;
  // State reader; the default reads the parameter values only. Returns the
  // position after the bytes consumed, or -1 when the chunk ended early.
  virtual int UnserializeState(const IByteChunk& chunk, int startPos);

  // Appends one float64 per parameter, index order, the current plain value.
  bool SerializeParams(IByteChunk& chunk) const;
  // Reads one float64 per parameter while the position is valid and sets each
  // parameter to it (constrained); the parameter at which the data runs out is
  // set to 0.0 (constrained), later ones keep their values. Then announces every
  // parameter with kPresetRecall.
  // Returns the final position, or -1.
  int UnserializeParams(const IByteChunk& chunk, int startPos);

private:
  std::string mPluginName;
  std::string mProductName;
  std::string mMfrName;
  std::string mBundleID;
  int mVersion = 0;
  int mUniqueID = 0;
  int mMfrID = 0;
  int mNPresets = 0;
  bool mMidiIn = false;
  bool mMidiOut = false;
  bool mMpe = false;
  bool mStateChunks = false;
  int mPluginKind = 0;
  bool mHasUI = false;
  bool mHostResize = false;
  int mDefaultWidth = 0;
  int mDefaultHeight = 0;
  int mHost = -1;
  int mHostVersion = 0;
};

} // namespace iplug
