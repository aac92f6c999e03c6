// The host side of one AAX instance for tests.
#include "AaxInstance.h"

#include <cstring>
#include <sstream>

namespace aaxhost
{
namespace
{

// Default stream precision gives six significant digits, so 0.55 prints "0.55" and 1.0 prints "1";
// log lines are compared against these texts.
std::string Number(double value)
{
  std::ostringstream text;
  text << value;
  return text.str();
}

} // namespace

// Answers from public fields that the AaxInstance constructor sets.
AAX_Result HostController::GetSampleRate(float* sampleRateHz)
{
  *sampleRateHz = SampleRate;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetInputStemFormat(uint32_t* stemFormat)
{
  *stemFormat = InputStemFormat;
  return AAX_SUCCESS;
}

AAX_Result HostController::GetOutputStemFormat(uint32_t* stemFormat)
{
  *stemFormat = OutputStemFormat;
  return AAX_SUCCESS;
}

// Every packet is logged as "field size value"; the payload is read as an int64 only when it is
// exactly 8 bytes long, so a 4-byte packet on field 3 logs "3 4 0".
AAX_Result HostController::PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t sizeBytes)
{
  int64_t value = 0;
  if (sizeBytes == sizeof value)
    std::memcpy(&value, payload, sizeof value);
  Packets.push_back(std::to_string(field) + " " + std::to_string(sizeBytes) + " " + std::to_string(value));
  // Packets on the state field also go through StatePort, which the instance points at its state
  // number, so every data port in the render context sees the latest value.
  if (StatePort && field == iplug::kAaxFieldStateNumber && sizeBytes == sizeof value)
    *StatePort = value;
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::RegisterParameter(AAX_CParamID id)
{
  Log.push_back(std::string("Register ") + id);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::UnregisterParameter(AAX_CParamID id)
{
  Log.push_back(std::string("Unregister ") + id);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostTouchRequest(AAX_CParamID id)
{
  Log.push_back(std::string("Touch ") + id);
  return AAX_SUCCESS;
}

// Besides the log, each request is kept with its value so tests can check them in order.
AAX_Result HostAutomation::PostSetValueRequest(AAX_CParamID id, double normalizedValue)
{
  Log.push_back(std::string("SetValueRequest ") + id + " " + Number(normalizedValue));
  SetRequests.emplace_back(id, normalizedValue);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostReleaseRequest(AAX_CParamID id)
{
  Log.push_back(std::string("Release ") + id);
  return AAX_SUCCESS;
}

AAX_Result HostAutomation::PostCurrentValue(AAX_CParamID id, double normalizedValue)
{
  Log.push_back(std::string("CurrentValue ") + id + " " + Number(normalizedValue));
  return AAX_SUCCESS;
}

// An unknown id writes null and fails; any successful query takes a reference on the context
// itself, even when it hands out the controller or the delegate, so References counts successful
// queries.
ACFRESULT HostContext::QueryInterface(const acfIID& iid, void** out)
{
  void* found = nullptr;
  if (iid == IID_IACFUnknown)
    found = static_cast<IACFUnknown*>(this);
  else if (iid == IID_IAAXControllerV1)
    found = mController;
  else if (iid == IID_IAAXAutomationDelegateV1)
    found = mAutomation;
  *out = found;
  if (!found)
    return ACF_E_NOINTERFACE;
  AddRef();
  return ACF_OK;
}

// The controller fields are set before Initialize, which receives the host context and may read
// them through it.
AaxInstance::AaxInstance(AAX_ProcPtr createParameters, const RecordedComponent& component, float sampleRate)
  : mComponent(component)
{
  Controller.SampleRate = sampleRate;
  Controller.InputStemFormat = component.InputStemFormat;
  Controller.OutputStemFormat = component.OutputStemFormat;
  Controller.StatePort = &mStateNumber;
  // When the procedure returns null, mInitResult stays AAX_SUCCESS and Params() must not be used.
  mParams = reinterpret_cast<CreateParametersProc>(createParameters)();
  if (mParams)
    mInitResult = mParams->Initialize(&Host);
}

AaxInstance::~AaxInstance()
{
  // Gives back the reference the creation procedure handed over.
  if (mParams)
    mParams->Release();
}

// Needs a non-null instance, because it calls ResetFieldData on it.
void AaxInstance::PrepareContext()
{
  // Reset first so that fields the component does not describe stay null.
  mContext = iplug::AaxRenderContext{};
  // The context is treated as an array of pointers indexed by field number, so field N fills the
  // Nth pointer slot.
  auto* fields = reinterpret_cast<void**>(&mContext);
  for (const auto& [field, size] : mComponent.PrivateDataBytes)
  {
    // Blocks live in mBlocks so their addresses stay valid across renders; running this again
    // refills the same vectors.
    auto& block = mBlocks[field];
    // Prefilled with 0xa5 so a test can see which bytes ResetFieldData overwrote.
    block.assign(static_cast<size_t>(size), 0xa5);
    mParams->ResetFieldData(field, block.data(), static_cast<uint32_t>(size));
    fields[field] = block.data();
  }
  // Every data port shares the one int64 that PostPacket writes for the state field.
  for (int32_t port : mComponent.DataPorts)
    fields[port] = &mStateNumber;
  mContext.mNumSamples = &mNumSamples;
  mContext.mClock = &mClock;
}

// Needs PrepareContext first; the buffer pointers stay in the context after this call, and
// RenderTogether reuses them.
void AaxInstance::Render(float** inputs, float** outputs, int32_t nFrames)
{
  mContext.mAudioInputs = inputs;
  mContext.mAudioOutputs = outputs;
  mNumSamples = nFrames;
  // The callback takes a begin and end range of context pointers; here it holds one entry.
  void* const contexts[] = {&mContext};
  mComponent.Proc(contexts, contexts + 1);
}

// Each instance renders with the buffers of its last Render call, and all of them go through the
// first instance's callback; an empty list renders nothing.
void AaxInstance::RenderTogether(const std::vector<AaxInstance*>& instances, int32_t nFrames)
{
  std::vector<void*> contexts;
  for (AaxInstance* instance : instances)
  {
    instance->mNumSamples = nFrames;
    contexts.push_back(&instance->mContext);
  }
  if (!instances.empty())
    instances.front()->mComponent.Proc(contexts.data(), contexts.data() + contexts.size());
}

// The result code is ignored; the text is whatever the instance wrote.
std::string AaxInstance::ValueString(const std::string& id)
{
  AAX_CString text;
  mParams->GetParameterValueString(id.c_str(), &text);
  return text.Get();
}

double AaxInstance::Normalized(const std::string& id)
{
  // Stays -1 when the instance writes nothing, which no normalised value in 0 to 1 can be.
  double value = -1.0;
  mParams->GetParameterNormalizedValue(id.c_str(), &value);
  return value;
}

// The size is asked first, and the record is the header plus that many zeroed bytes, so a chunk of
// 100 bytes gives kAaxChunkHeaderBytes + 100; ChunkId is written after GetChunk, as a host fills
// it.
std::vector<uint8_t> AaxInstance::GetChunkRecord()
{
  int32_t size = 0;
  mParams->GetChunkSize(FourCC("Pmr1"), &size);
  std::vector<uint8_t> record(static_cast<size_t>(kAaxChunkHeaderBytes + size), 0);
  auto* header = reinterpret_cast<AaxChunkRecord*>(record.data());
  mParams->GetChunk(FourCC("Pmr1"), header);
  header->ChunkId = FourCC("Pmr1"); // the host's own header field
  return record;
}

} // namespace aaxhost
