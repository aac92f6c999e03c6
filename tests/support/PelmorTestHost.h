// A small host for tests and benchmarks: creates Pelmor instances, sets the
// sample rate and channel layout, announces parameters, processes float64
// blocks and calls the state hooks, as a host would.
#pragma once

#include <memory>
#include <vector>

#include "IByteChunk.h"
#include "Pelmor.h"

namespace pelmor_test
{

// Two channels of float64 samples of equal length.
struct StereoSignal
{
  std::vector<double> Left;
  std::vector<double> Right;

  int Frames() const { return static_cast<int>(Left.size()); }
};

// A repeatable test signal: a sine mix plus pseudo-random noise, peak below 1.
StereoSignal MakeTestSignal(int nFrames, unsigned seed = 1);

// Read access to Pelmor's member copies, for checks.
struct PelmorTestAccess
{
  // The member copy of a parameter as float64 (dB, Hz or switch state).
  static double MemberCopy(Pelmor& plugin, int paramIdx);
};

// Pelmor with an editor stand-in and a record of the hooks the framework calls.
class ProbePelmor : public Pelmor
{
public:
  ProbePelmor();

  using Pelmor::OnParamChange;
  void OnParamChange(int paramIdx) override;
  bool IsEditorOpen() const override { return EditorOpen; }
  void GetOpenEditorSize(int& width, int& height, float& scale) const override;
  void ResizeOpenEditor(int width, int height, float scale) override;
  void SendParamValueToEditor(int paramIdx, double value, bool normalized) override;

  // Indices passed to the plug-in's OnParamChange, in call order.
  std::vector<int> ParamChanges;
  // Indices sent to the editor, in call order.
  std::vector<int> EditorUpdates;
  bool EditorOpen = false;
  int EditorWidth = 1258;
  int EditorHeight = 359;
  float EditorScale = 1.0f;
};

class PelmorTestHost
{
public:
  // An instance made through CreatePlugin, set up and announced as a VST3 host does:
  // sample rate (Hz), largest block (frames), stereo, every parameter announced.
  explicit PelmorTestHost(double sampleRate = 48000.0, int maxBlockFrames = 4096);
  // The same around a given instance.
  PelmorTestHost(std::unique_ptr<Pelmor> plugin, double sampleRate, int maxBlockFrames);

  Pelmor& Plugin() { return *mPlugin; }

  // Sets a parameter's plain value and announces it (source "Host").
  void SetParam(int paramIdx, double value);
  // Sets a parameter from a normalised value and announces it.
  void SetParamNormalized(int paramIdx, double normalizedValue);
  double ParamValue(int paramIdx) const;
  // Sets the values of all parameters (plain, index order) and announces them.
  void SetParams(const std::vector<double>& values);

  void SetSampleRate(double sampleRate, int maxBlockFrames);
  void SetChannelLayout(int nInputs, int nOutputs);

  // Processes a whole signal in blocks of at most blockFrames into separate outputs.
  StereoSignal Process(const StereoSignal& input, int blockFrames);
  // Processes the signal in place, in blocks of at most blockFrames.
  void ProcessInPlace(StereoSignal& signal, int blockFrames);
  // One block of float64 host buffers.
  void ProcessBlock(double** inputs, double** outputs, int nFrames);

  iplug::IByteChunk Save() const;
  int Restore(const iplug::IByteChunk& chunk, int startPos = 0);

private:
  std::unique_ptr<Pelmor> mPlugin;
};

} // namespace pelmor_test
