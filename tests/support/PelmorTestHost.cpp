// The test host: instance creation, parameter announcements, block processing
// and state calls on a Pelmor instance.
#include "PelmorTestHost.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace pelmor_test
{

StereoSignal MakeTestSignal(int nFrames, unsigned seed)
{
  // The seeded generator makes the signal repeat exactly. Noise is drawn left then right for each
  // frame, so the sequence depends on frame order.
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> noise(-0.25, 0.25);
  StereoSignal signal;
  signal.Left.resize(static_cast<size_t>(nFrames));
  signal.Right.resize(static_cast<size_t>(nFrames));
  for (int i = 0; i < nFrames; ++i)
  {
    // Time is taken at 48 kHz whatever rate the host is set to.
    const double t = i / 48000.0;
    signal.Left[static_cast<size_t>(i)] =
      0.4 * std::sin(2.0 * 3.141592653589793 * 110.0 * t) + 0.2 * std::sin(2.0 * 3.141592653589793 * 5000.0 * t) +
      noise(random);
    signal.Right[static_cast<size_t>(i)] =
      0.3 * std::sin(2.0 * 3.141592653589793 * 700.0 * t) + 0.1 + noise(random);
  }
  return signal;
}

double PelmorTestAccess::MemberCopy(Pelmor& plugin, int paramIdx)
{
  const Pelmor::MemberCopy copy = plugin.CopyOf(paramIdx);
  // The Db pointer is checked first. When it is null the Int copy is read and converted, so one of
  // the two must be set.
  return copy.Db ? copy.Db->load() : static_cast<double>(copy.Int->load());
}

ProbePelmor::ProbePelmor()
  : Pelmor(iplug::InstanceInfo{})
{
}

void ProbePelmor::OnParamChange(int paramIdx)
{
  // The index is recorded before the base handler runs, so ParamChanges keeps the order of the
  // calls.
  ParamChanges.push_back(paramIdx);
  Pelmor::OnParamChange(paramIdx);
}

void ProbePelmor::GetOpenEditorSize(int& width, int& height, float& scale) const
{
  width = EditorWidth;
  height = EditorHeight;
  scale = EditorScale;
}

void ProbePelmor::ResizeOpenEditor(int width, int height, float scale)
{
  EditorWidth = width;
  EditorHeight = height;
  EditorScale = scale;
}

void ProbePelmor::SendParamValueToEditor(int paramIdx, double, bool)
{
  // Updates are recorded only while EditorOpen is set. The value and the flag are ignored.
  if (EditorOpen)
    EditorUpdates.push_back(paramIdx);
}

PelmorTestHost::PelmorTestHost(double sampleRate, int maxBlockFrames)
  : PelmorTestHost(std::unique_ptr<Pelmor>(CreatePlugin(iplug::InstanceInfo{})), sampleRate, maxBlockFrames)
{
}

PelmorTestHost::PelmorTestHost(std::unique_ptr<Pelmor> plugin, double sampleRate, int maxBlockFrames)
  : mPlugin(std::move(plugin))
{
  // Processing is set up before the reset with kReset runs, so the reset happens after the rate
  // and block size are set.
  mPlugin->SetupProcessing(sampleRate, maxBlockFrames);
  mPlugin->OnParamReset(iplug::kReset);
}

void PelmorTestHost::SetParam(int paramIdx, double value)
{
  // The value is stored first and the change then announced with kHost as the source, the same
  // path that SetParamNormalized uses.
  mPlugin->GetParam(paramIdx)->Set(value);
  mPlugin->OnParamChange(paramIdx, iplug::kHost, -1);
}

void PelmorTestHost::SetParamNormalized(int paramIdx, double normalizedValue)
{
  mPlugin->GetParam(paramIdx)->SetNormalized(normalizedValue);
  mPlugin->OnParamChange(paramIdx, iplug::kHost, -1);
}

double PelmorTestHost::ParamValue(int paramIdx) const
{
  return mPlugin->GetParam(paramIdx)->Value();
}

void PelmorTestHost::SetParams(const std::vector<double>& values)
{
  // Element i sets parameter i. Parameters past the end of the vector keep their current values.
  for (size_t i = 0; i < values.size(); ++i)
    SetParam(static_cast<int>(i), values[i]);
}

void PelmorTestHost::SetSampleRate(double sampleRate, int maxBlockFrames)
{
  mPlugin->SetupProcessing(sampleRate, maxBlockFrames);
}

void PelmorTestHost::SetChannelLayout(int nInputs, int nOutputs)
{
  mPlugin->SetChannelLayout(nInputs, nOutputs);
}

StereoSignal PelmorTestHost::Process(const StereoSignal& input, int blockFrames)
{
  StereoSignal output;
  // The output starts as zeros at the input's length for each channel.
  output.Left.assign(input.Left.size(), 0.0);
  output.Right.assign(input.Right.size(), 0.0);
  for (int start = 0; start < input.Frames(); start += blockFrames)
  {
    // The last block takes whatever remains: 1000 frames in blocks of 256 run as 256, 256, 256 and
    // 232.
    const int n = std::min(blockFrames, input.Frames() - start);
    // ProcessFloat64 takes non-const pointers, hence the const_cast on the input.
    double* inputs[] = {const_cast<double*>(input.Left.data()) + start,
                        const_cast<double*>(input.Right.data()) + start};
    double* outputs[] = {output.Left.data() + start, output.Right.data() + start};
    ProcessBlock(inputs, outputs, n);
  }
  return output;
}

void PelmorTestHost::ProcessInPlace(StereoSignal& signal, int blockFrames)
{
  for (int start = 0; start < signal.Frames(); start += blockFrames)
  {
    const int n = std::min(blockFrames, signal.Frames() - start);
    double* buffers[] = {signal.Left.data() + start, signal.Right.data() + start};
    // The same pointers serve as input and output, so the plug-in must process in place.
    ProcessBlock(buffers, buffers, n);
  }
}

void PelmorTestHost::ProcessBlock(double** inputs, double** outputs, int nFrames)
{
  mPlugin->ProcessFloat64(inputs, outputs, nFrames);
}

iplug::IByteChunk PelmorTestHost::Save() const
{
  iplug::IByteChunk chunk;
  mPlugin->SerializeState(chunk);
  return chunk;
}

int PelmorTestHost::Restore(const iplug::IByteChunk& chunk, int startPos)
{
  // The result of UnserializeState is passed back unchanged.
  return mPlugin->UnserializeState(chunk, startPos);
}

} // namespace pelmor_test
