// A plug-in base that talks to no host, for tests and benchmarks: the plug-in
// side and the processor joined, with the plain calls a test host makes.
#pragma once

#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

namespace iplug
{

class IPlugHeadless : public IPlugAPIBase, public IPlugProcessor
{
public:
  IPlugHeadless(const InstanceInfo& info, const PluginConfig& config);
  ~IPlugHeadless() override;

  // Sample rate (Hz) and largest block (frames), then OnReset, as a host's set-up does.
  void SetupProcessing(double sampleRate, int maxBlockFrames);
  // Connects the first nInputs and nOutputs channels and disconnects the rest.
  void SetChannelLayout(int nInputs, int nOutputs);
  // Processes one block of float64 host buffers (nInputs and nOutputs pointers of
  // the current layout; in place allowed).
  void ProcessFloat64(double** inputs, double** outputs, int nFrames);
  // The same with float32 host buffers.
  void ProcessFloat32(float** inputs, float** outputs, int nFrames);
};

} // namespace iplug
