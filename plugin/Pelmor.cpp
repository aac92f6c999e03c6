// Pelmor: construction, parameter changes, state, idle refresh and processing.
// Filters: SvfShelf (trapezoidal state-variable shelves), BiquadSection
// (bilinear-transform band-pass, run in float32), PeakingSection (Orfanidis'
// bell with prescribed Nyquist gain).
#include "Pelmor.h"
#include "PelmorEditor.h"

#include <algorithm>
#include <cmath>

namespace
{

// Left-hand parameter and its right-hand twin, in the order the Link copy runs.
struct LinkedPair
{
  int From;
  int To;
};
constexpr LinkedPair kLinkedPairs[] = {
  {kLowGainLeft, kLowGainRight},   {kLowFreqLeft, kLowFreqRight},   {kMidGainLeft, kMidGainRight},
  {kMidFreqLeft, kMidFreqRight},   {kHighGainLeft, kHighGainRight}, {kHighFreqLeft, kHighFreqRight},
  {kOutputLeft, kOutputRight},     {kBypassLeft, kBypassRight},
};

constexpr auto kRelaxed = std::memory_order_relaxed;

// One strip's filters for one sample: low shelf, high shelf, band-pass (in
// float32, as the section is designed), peak.
inline double TickStrip(SvfShelf& lowShelf, SvfShelf& highShelf, BiquadSection& bandPass, PeakingSection& midPeak,
                        double x)
{
  double t = lowShelf.Tick(x);
  t = highShelf.Tick(t);
  t = static_cast<double>(bandPass.Tick(static_cast<float>(t)));
  return midPeak.Tick(t);
}

// A band frequency in Hz as designed at a sample rate. Below half the rate every
// filter is stable at its own frequency and is designed there. At or above it the
// shelves and the band-pass diverge and the bell's poles reach the unit circle, so
// such a frequency is designed just below half the rate instead.
inline double DesignFrequency(double hz, double sampleRate)
{
  return hz < 0.5 * sampleRate ? hz : Pelmor::kMaxDesignFrequencyRatio * sampleRate;
}

void DesignShelf(SvfShelf& shelf, double gainDb, int32_t frequencyHz, int32_t mode, double sampleRate)
{
  shelf.A = std::pow(10.0, gainDb / 40.0);
  shelf.SqrtA = std::sqrt(shelf.A);
  shelf.SvfCoefficients(DesignFrequency(static_cast<double>(frequencyHz), sampleRate), Pelmor::kShelfQ, mode,
                        sampleRate);
}

} // namespace

// ---- Construction ----

Pelmor::Pelmor(const iplug::InstanceInfo& info)
  : PelmorBase(info, MakePelmorConfig())
{
  for (int i = 0; i < kNumParams; ++i)
  {
    const ParamSpec& spec = kParamSpecs[static_cast<size_t>(i)];
    GetParam(i)->InitInt(spec.Name, spec.Default, spec.Min, spec.Max, "", iplug::IParam::kFlagsNone, "");
  }
  for (int i = 0; i < kNumParams; ++i)
    StoreTableValue(i, kParamSpecs[static_cast<size_t>(i)].Default);
  mCreateGraphicsFunc = [this]() { return CreateGraphics(*this); };
  mLayoutEditorFunc = LayoutEditor;
}

Pelmor::~Pelmor() = default;

// ---- Parameters ----

Pelmor::MemberCopy Pelmor::CopyOf(int paramIdx)
{
  switch (paramIdx)
  {
    case kLowGainLeft: return {&mLowGainLeft, nullptr};
    case kLowGainRight: return {&mLowGainRight, nullptr};
    case kLowFreqLeft: return {nullptr, &mLowFreqLeft};
    case kLowFreqRight: return {nullptr, &mLowFreqRight};
    case kMidGainLeft: return {&mMidGainLeft, nullptr};
    case kMidGainRight: return {&mMidGainRight, nullptr};
    case kMidFreqLeft: return {nullptr, &mMidFreqLeft};
    case kMidFreqRight: return {nullptr, &mMidFreqRight};
    case kHighGainLeft: return {&mHighGainLeft, nullptr};
    case kHighGainRight: return {&mHighGainRight, nullptr};
    case kHighFreqLeft: return {nullptr, &mHighFreqLeft};
    case kHighFreqRight: return {nullptr, &mHighFreqRight};
    case kOutputLeft: return {&mOutputLeft, nullptr};
    case kOutputRight: return {&mOutputRight, nullptr};
    case kBypassLeft: return {nullptr, &mBypassLeft};
    case kBypassRight: return {nullptr, &mBypassRight};
    case kMidSide: return {nullptr, &mMidSide};
    case kLink: return {nullptr, &mLink};
    default: return {nullptr, nullptr};
  }
}

void Pelmor::StoreTableValue(int paramIdx, double value)
{
  if (paramIdx < 0 || paramIdx >= kNumParams)
    return;
  const ValueTable table = kParamSpecs[static_cast<size_t>(paramIdx)].Table;
  // Truncation toward zero; a value that is not a number or lies outside the
  // table gives no step.
  if (!(value > -1.0 && value < static_cast<double>(ValueTableSize(table))))
    return;
  const int step = static_cast<int>(value);
  const MemberCopy copy = CopyOf(paramIdx);
  if (table == ValueTable::kGainDb)
    copy.Db->store(kGainTableDb[static_cast<size_t>(step)], kRelaxed);
  else
    copy.Int->store(IntTableValue(table, step), kRelaxed);
}

void Pelmor::OnParamChange(int paramIdx)
{
  if (const iplug::IParam* param = GetParam(paramIdx); param && paramIdx < kNumParams)
    StoreTableValue(paramIdx, param->Value());
}

// ---- State ----

bool Pelmor::SerializeState(iplug::IByteChunk& chunk) const
{
  const bool editorStored = SerializeEditorState(chunk);
  const bool paramsStored = SerializeParams(chunk);
  return editorStored && paramsStored;
}

int Pelmor::UnserializeState(const iplug::IByteChunk& chunk, int startPos)
{
  return UnserializeParams(chunk, UnserializeEditorState(chunk, startPos));
}

// ---- Idle ----

void Pelmor::OnIdleTick()
{
  if (mEditorRefreshPending.exchange(false))
    SendCurrentParamValuesToEditor();
}

// ---- Processing ----

void Pelmor::OnReset() {}

void Pelmor::CopyLinkedParameters()
{
  for (const LinkedPair& pair : kLinkedPairs)
  {
    if (mLink.load(kRelaxed) != 1)
      continue;
    GetParam(pair.To)->Set(GetParam(pair.From)->Value());
    const MemberCopy from = CopyOf(pair.From);
    const MemberCopy to = CopyOf(pair.To);
    if (from.Db)
      to.Db->store(from.Db->load(kRelaxed), kRelaxed);
    else
      to.Int->store(from.Int->load(kRelaxed), kRelaxed);
    mEditorRefreshPending.store(true);
  }
}

void Pelmor::DesignFilters(double fs)
{
  const double bandPassFc = DesignFrequency(kBandPassHz, fs) / fs;
  mBandPassA.Configure(kBiquadBandPass, bandPassFc, kBandPassQ, 0.0);
  mBandPassB.Configure(kBiquadBandPass, bandPassFc, kBandPassQ, 0.0);

  mMidPeakA.SampleRate = fs;
  mMidPeakB.SampleRate = fs;
  mMidPeakA.SetPeak(mMidGainLeft.load(kRelaxed),
                    DesignFrequency(static_cast<double>(mMidFreqLeft.load(kRelaxed)), fs), kPeakQ);
  mMidPeakB.SetPeak(mMidGainRight.load(kRelaxed),
                    DesignFrequency(static_cast<double>(mMidFreqRight.load(kRelaxed)), fs), kPeakQ);

  DesignShelf(mLowShelfA, mLowGainLeft.load(kRelaxed), mLowFreqLeft.load(kRelaxed), kSvfLowShelf, fs);
  DesignShelf(mLowShelfB, mLowGainRight.load(kRelaxed), mLowFreqRight.load(kRelaxed), kSvfLowShelf, fs);
  DesignShelf(mHighShelfA, mHighGainLeft.load(kRelaxed), mHighFreqLeft.load(kRelaxed), kSvfHighShelf, fs);
  DesignShelf(mHighShelfB, mHighGainRight.load(kRelaxed), mHighFreqRight.load(kRelaxed), kSvfHighShelf, fs);
}

void Pelmor::ClearStatesIfNotFinite(SvfShelf& lowShelf, SvfShelf& highShelf, BiquadSection& bandPass,
                                    PeakingSection& midPeak)
{
  const double states[] = {lowShelf.Ic1,  lowShelf.Ic2, highShelf.Ic1, highShelf.Ic2, bandPass.Z1, bandPass.Z2,
                           midPeak.X1,    midPeak.X2,   midPeak.Y1,    midPeak.Y2};
  if (std::all_of(std::begin(states), std::end(states), [](double s) { return std::isfinite(s); }))
    return;
  for (SvfShelf* shelf : {&lowShelf, &highShelf})
    shelf->Ic1 = shelf->Ic2 = shelf->V1 = shelf->V2 = shelf->V3 = 0.0;
  bandPass.Z1 = bandPass.Z2 = 0.0;
  midPeak.X1 = midPeak.X2 = midPeak.Y1 = midPeak.Y2 = 0.0;
  midPeak.LastInput = midPeak.LastOutput = 0.0;
}

void Pelmor::ProcessBlock(iplug::sample** inputs, iplug::sample** outputs, int nFrames)
{
  CopyLinkedParameters();
  DesignFilters(GetSampleRate());

  const bool midSide = mMidSide.load(kRelaxed) != 0;
  const double gainA = std::pow(10.0, mOutputLeft.load(kRelaxed) / 20.0);
  const double gainB = std::pow(10.0, mOutputRight.load(kRelaxed) / 20.0);
  const bool processLeft = mBypassLeft.load(kRelaxed) != 0;
  const bool processRight = mBypassRight.load(kRelaxed) != 0;
  const iplug::sample* inLeft = inputs[0];
  const iplug::sample* inRight = inputs[1];
  iplug::sample* outLeft = outputs[0];
  iplug::sample* outRight = outputs[1];

  for (int i = 0; i < nFrames; ++i)
  {
    const double d = -mDenormalOffset;
    mDenormalOffset = d;
    // Both inputs are read before either output is written (in-place buffers).
    const double left = inLeft[i];
    const double right = inRight[i];
    const double xL = d + left;
    const double xR = d + right;
    const double a = midSide ? (xL + xR) / kSqrt2 : xL;
    const double b = midSide ? (xL - xR) / kSqrt2 : xR;
    const double aOut = TickStrip(mLowShelfA, mHighShelfA, mBandPassA, mMidPeakA, a) * gainA;
    const double bOut = TickStrip(mLowShelfB, mHighShelfB, mBandPassB, mMidPeakB, b) * gainB;
    const double l = midSide ? (aOut + bOut) / kSqrt2 : aOut;
    const double r = midSide ? (aOut - bOut) / kSqrt2 : bOut;
    outLeft[i] = processLeft ? l - d : left;
    outRight[i] = processRight ? r - d : right;
  }

  // A non-finite sample would otherwise stay in a strip's states for ever.
  ClearStatesIfNotFinite(mLowShelfA, mHighShelfA, mBandPassA, mMidPeakA);
  ClearStatesIfNotFinite(mLowShelfB, mHighShelfB, mBandPassB, mMidPeakB);
}
