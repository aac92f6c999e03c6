// The host side of one AAX instance for tests: the host's controller and automation delegate
// (both recording) behind a host context, the instance made through creation procedure 0 and
// initialised with that context, and its render context built from a recorded component
// description, rendered through the component's render callback.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AAX_IACFInterfaces.h"
#include "AAX_IEffectParameters.h"
#include "RecordingHost.h"
#include "aax/AaxRenderContext.h"

namespace aaxhost
{

class HostController final : public AAX_IACFController
{
public:
  float SampleRate = 48000.0f;
  uint32_t InputStemFormat = 0;
  uint32_t OutputStemFormat = 0;
  std::vector<std::string> Packets; // "field size value"
  int64_t* StatePort = nullptr;     // where packets for the state port are delivered

  AAX_Result GetSampleRate(float* sampleRateHz) override;
  AAX_Result GetInputStemFormat(uint32_t* stemFormat) override;
  AAX_Result GetOutputStemFormat(uint32_t* stemFormat) override;
  AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t sizeBytes) override;
};

// Logs "Register 1", "Touch 5", "SetValueRequest 5 0.55", "Release 5", "CurrentValue 5 0.5".
class HostAutomation final : public AAX_IACFAutomationDelegate
{
public:
  std::vector<std::string> Log;
  // Set requests in order: (ID, normalised value).
  std::vector<std::pair<std::string, double>> SetRequests;

  AAX_Result RegisterParameter(AAX_CParamID id) override;
  AAX_Result UnregisterParameter(AAX_CParamID id) override;
  AAX_Result PostTouchRequest(AAX_CParamID id) override;
  AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) override;
  AAX_Result PostReleaseRequest(AAX_CParamID id) override;
  AAX_Result PostCurrentValue(AAX_CParamID id, double normalizedValue) override;
};

// The host context an instance is initialised with: it answers the controller and the automation
// delegate (either may be null) by interface query, and counts the references taken on it.
class HostContext final : public IACFUnknown
{
public:
  HostContext(AAX_IACFController* controller, AAX_IACFAutomationDelegate* automation)
    : mController(controller)
    , mAutomation(automation)
  {
  }

  ACFRESULT QueryInterface(const acfIID& iid, void** out) override;
  uint32_t AddRef() override { return static_cast<uint32_t>(++References); }
  uint32_t Release() override { return static_cast<uint32_t>(--References); }

  int References = 0;

private:
  AAX_IACFController* mController;
  AAX_IACFAutomationDelegate* mAutomation;
};

using CreateParametersProc = AAX_IEffectParameters* (*)();

class AaxInstance
{
public:
  // Creates the instance through the procedure and initialises it for the component.
  AaxInstance(AAX_ProcPtr createParameters, const RecordedComponent& component, float sampleRate = 48000.0f);
  ~AaxInstance();
  AaxInstance(const AaxInstance&) = delete;
  AaxInstance& operator=(const AaxInstance&) = delete;

  AAX_IEffectParameters& Params() { return *mParams; }
  AAX_Result InitResult() const { return mInitResult; }

  // Prepares the render context as a host does: every private-data block of the component is
  // allocated with its described size and reset by the instance.
  void PrepareContext();
  // One block through the component's render callback, float32 channel buffers.
  void Render(float** inputs, float** outputs, int32_t nFrames);
  // Renders several contexts in one call of the callback.
  static void RenderTogether(const std::vector<AaxInstance*>& instances, int32_t nFrames);

  iplug::AaxRenderContext& Context() { return mContext; }
  std::vector<uint8_t>& PrivateBlock(int32_t field) { return mBlocks.at(field); }
  int64_t StateNumber() const { return mStateNumber; }

  // Text of a parameter's current value, its normalised value, a chunk record.
  std::string ValueString(const std::string& id);
  double Normalized(const std::string& id);
  std::vector<uint8_t> GetChunkRecord();

  HostController Controller;
  HostAutomation Automation;
  HostContext Host{&Controller, &Automation};

private:
  AAX_IEffectParameters* mParams = nullptr;
  RecordedComponent mComponent;
  AAX_Result mInitResult = AAX_SUCCESS;
  std::map<int32_t, std::vector<uint8_t>> mBlocks;
  iplug::AaxRenderContext mContext{};
  int32_t mNumSamples = 0;
  int64_t mStateNumber = 0;
  uint64_t mClock = 0;
};

} // namespace aaxhost
