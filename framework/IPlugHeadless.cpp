// A plug-in base without a host, driven by tests and benchmarks.
#include "IPlugHeadless.h"

namespace iplug
{

// Joins the host-facing base with the processor so a test can drive a plug-in directly.
// Construction connects every channel, and SetupProcessing applies the rate and block size before
// OnReset. Each Process call attaches host pointers for the connected channels and hands them to
// ProcessBuffers, which clears them again.
IPlugHeadless::IPlugHeadless(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
{
  SetChannelLayout(MaxNChannels(kInput), MaxNChannels(kOutput));
}

IPlugHeadless::~IPlugHeadless() = default;

void IPlugHeadless::SetupProcessing(double sampleRate, int maxBlockFrames)
{
  SetSampleRate(sampleRate);
  SetBlockSize(maxBlockFrames);
  OnReset();
}

void IPlugHeadless::SetChannelLayout(int nInputs, int nOutputs)
{
  // Every channel is disconnected first, so a smaller layout drops earlier connections; counts
  // above the maximum are clipped.
  SetChannelConnections(kInput, 0, MaxNChannels(kInput), false);
  SetChannelConnections(kOutput, 0, MaxNChannels(kOutput), false);
  SetChannelConnections(kInput, 0, nInputs, true);
  SetChannelConnections(kOutput, 0, nOutputs, true);
}

void IPlugHeadless::ProcessFloat64(double** inputs, double** outputs, int nFrames)
{
  AttachBuffers(kInput, 0, NChannelsConnected(kInput), inputs, nFrames);
  AttachBuffers(kOutput, 0, NChannelsConnected(kOutput), outputs, nFrames);
  ProcessBuffers(0.0, nFrames);
}

void IPlugHeadless::ProcessFloat32(float** inputs, float** outputs, int nFrames)
{
  AttachBuffers(kInput, 0, NChannelsConnected(kInput), inputs, nFrames);
  AttachBuffers(kOutput, 0, NChannelsConnected(kOutput), outputs, nFrames);
  ProcessBuffers(0.0f, nFrames);
}

} // namespace iplug
