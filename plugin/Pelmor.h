// Pelmor: a stereo three-band stepped equaliser. Two channel strips (left and
// right, or mid and side) each run a low shelf, a high shelf, a 500 Hz
// band-pass, a mid-band peak and an output gain, with a per-channel bypass.
//
// The framework base depends on the module being built, chosen here only:
// VST3_API -> iplug::IPlugVST3, AAX_API -> iplug::IPlugAAX, otherwise the
// host-less iplug::IPlugHeadless of tests and benchmarks. Each base is
// constructed from (const iplug::InstanceInfo&, const iplug::PluginConfig&).
#pragma once

#include <atomic>
#include <cstdint>

#if defined(VST3_API)
#include "vst3/IPlugVST3.h"
using PelmorBase = iplug::IPlugVST3;
#elif defined(AAX_API)
#include "aax/IPlugAAX.h"
using PelmorBase = iplug::IPlugAAX;
#else
#include "IPlugHeadless.h"
using PelmorBase = iplug::IPlugHeadless;
#endif

#include "BiquadSection.h"
#include "PeakingSection.h"
#include "PelmorConfig.h"
#include "PelmorParameters.h"
#include "SvfShelf.h"

namespace pelmor_test
{
struct PelmorTestAccess;
}

class Pelmor : public PelmorBase
{
public:
  // Made only by CreatePlugin, on the thread on which the host asks for an instance.
  explicit Pelmor(const iplug::InstanceInfo& info);
  // The thread that releases the last reference.
  ~Pelmor() override;

  using PelmorBase::OnParamChange;

  // ---- Parameters ----
  // Whichever thread announces the change (audio thread for VST3 automation).
  // Stores the table value of the parameter's step in its member copy.
  void OnParamChange(int paramIdx) override;

  // ---- State (host's main thread) ----
  // Appends editor width, height, scale, then the 18 parameter values (156 bytes).
  bool SerializeState(iplug::IByteChunk& chunk) const override;
  // Reads the same layout at startPos, sets the parameters, announces all of them.
  // Returns the position after the bytes consumed, or -1 when the chunk ended early.
  int UnserializeState(const iplug::IByteChunk& chunk, int startPos) override;

  // ---- Idle (main thread, every 20 ms) ----
  // Refreshes an open editor after a Link copy.
  void OnIdleTick() override;

  // ---- Processing (host's audio thread) ----
  void ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames) override;
  // Clears nothing: filter states and the offset's sign continue.
  void OnReset() override;

  // A band frequency at or above half the sample rate is designed at this
  // fraction of the rate; lower ones are designed where they are.
  static constexpr double kMaxDesignFrequencyRatio = 0.49;
  // Fixed design values of the strips.
  static constexpr double kBandPassHz = 500.0;
  static constexpr double kBandPassQ = 0.0005;
  static constexpr double kPeakQ = 0.5;
  static constexpr double kShelfQ = 0.307;
  static constexpr double kDenormalOffset = 1.0e-15;
  static constexpr double kSqrt2 = 1.4142135623730951;

private:
  friend struct pelmor_test::PelmorTestAccess;

  // The member copy of a parameter: exactly one of the two pointers is set.
  struct MemberCopy
  {
    std::atomic<double>* Db;
    std::atomic<int32_t>* Int;
  };
  MemberCopy CopyOf(int paramIdx);

  // Stores the table value of a step in the parameter's member copy; a step that
  // has no entry changes nothing.
  void StoreTableValue(int paramIdx, double step);
  void CopyLinkedParameters();
  void DesignFilters(double sampleRate);
  void ClearStatesIfNotFinite(SvfShelf& lowShelf, SvfShelf& highShelf, BiquadSection& bandPass,
                              PeakingSection& midPeak);

  // Member copies of the parameters' table values, in parameter order: dB as
  // float64, Hz and switch states as int32. Written by OnParamChange and the Link copy.
  std::atomic<double> mLowGainLeft{0.0};
  std::atomic<double> mLowGainRight{0.0};
  std::atomic<int32_t> mLowFreqLeft{0};
  std::atomic<int32_t> mLowFreqRight{0};
  std::atomic<double> mMidGainLeft{0.0};
  std::atomic<double> mMidGainRight{0.0};
  std::atomic<int32_t> mMidFreqLeft{0};
  std::atomic<int32_t> mMidFreqRight{0};
  std::atomic<double> mHighGainLeft{0.0};
  std::atomic<double> mHighGainRight{0.0};
  std::atomic<int32_t> mHighFreqLeft{0};
  std::atomic<int32_t> mHighFreqRight{0};
  std::atomic<double> mOutputLeft{0.0};
  std::atomic<double> mOutputRight{0.0};
  std::atomic<int32_t> mBypassLeft{0};
  std::atomic<int32_t> mBypassRight{0};
  std::atomic<int32_t> mMidSide{0};
  std::atomic<int32_t> mLink{0};

  // Anti-denormal offset; its sign flips at every sample processed.
  double mDenormalOffset = kDenormalOffset;

  // Strip A: left or mid; strip B: right or side.
  BiquadSection mBandPassA;
  BiquadSection mBandPassB;
  PeakingSection mMidPeakA;
  PeakingSection mMidPeakB;
  SvfShelf mHighShelfA;
  SvfShelf mHighShelfB;
  SvfShelf mLowShelfA;
  SvfShelf mLowShelfB;

  // Set by the Link copy on the audio thread, taken by OnIdleTick on the main thread.
  std::atomic<bool> mEditorRefreshPending{false};
};

// Makes a new instance while holding the module's creation lock, so that no two
// constructions overlap. Returns nullptr when the instance cannot be made.
Pelmor* CreatePlugin(const iplug::InstanceInfo& info);
