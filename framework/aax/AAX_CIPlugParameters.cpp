// Component description, render-context data and render callback of the framework's AAX layer.
#include "AAX_CIPlugParameters.h"

#include <algorithm>
#include <cstring>

#include "AAX_CheckedResult.h"
#include "AAX_Services.h"

namespace iplug
{
namespace
{

// Size of the placeholder block of a field whose feature is not requested.
constexpr int32_t kPlaceholderBytes = 4;
// Size of a packet of the state port: one int64 state number.
constexpr uint32_t kStatePacketBytes = 8;

// Lines of this unit's limit reports.
constexpr int32_t kAdditionalMIDINodesReportLine = 148;
constexpr int32_t kAuxOutputStemsReportLine = 178;
constexpr int32_t kHybridStemFormatsReportLine = 200;
constexpr int32_t kPrivateDataSizeReportLine = 98;

// The report uses the log flag. Callers carry on after it with clamped values or with features
// left out.
void Report(int32_t line, const char* condition)
{
  AAX::ReportAssertion(kAaxParametersSourcePath, line, condition, AAX_eAssertFlags_Log);
}

} // namespace

AAX_CIPlugParameters::AAX_CIPlugParameters()
{
  // Registers the state-number field with the packet dispatcher, so packets for field 25 have a
  // port to arrive on.
  mPacketDispatcher.RegisterStatePort(kAaxFieldStateNumber);
}

AAX_Result AAX_CIPlugParameters::DescribeComponent(AAX_VEffectDescriptor* effect, const AaxSetupRecord& record)
{
  AAX_CheckedResult err;
  AAX_VComponentDescriptor* component = effect ? effect->NewComponentDescriptor() : nullptr;
  // AAX_CheckedResult throws on a failing assignment, so a null effect or component leaves here
  // before any call below dereferences it.
  if (!component)
    err = AAX_ERROR_NULL_OBJECT;

  // Each MIDI field gets either a real node or a 4-byte private-data block. Either way, every
  // field index the context lays out at 8 * i is described.
  auto midiNodeOrPlaceholder = [&](AAX_CFieldIndex field, bool needed, AAX_EMIDINodeType type, const char* name,
                                   uint32_t mask) {
    if (needed)
      err = component->AddMIDINode(field, type, name, mask);
    else
      err = component->AddPrivateData(field, kPlaceholderBytes, AAX_ePrivateDataOptions_DefaultOptions);
  };

  midiNodeOrPlaceholder(kAaxFieldGlobalMIDINode, record.mNeedsGlobalMIDI, AAX_eMIDINodeType_Global,
                        record.mGlobalMIDINodeName, record.mGlobalMIDIEventMask);
  midiNodeOrPlaceholder(kAaxFieldInputMIDINode, record.mNeedsInputMIDI, AAX_eMIDINodeType_LocalInput,
                        record.mInputMIDINodeName, record.mInputMIDIChannelMask);
  midiNodeOrPlaceholder(kAaxFieldOutputMIDINode, record.mNeedsOutputMIDI, AAX_eMIDINodeType_LocalOutput,
                        record.mOutputMIDINodeName, record.mOutputMIDIChannelMask);
  midiNodeOrPlaceholder(kAaxFieldTransportNode, record.mNeedsTransport, AAX_eMIDINodeType_Transport, "Transport",
                        0xffff);

  // A request for more nodes than the maximum is only reported. The loop still describes just
  // kMaxAdditionalMIDINodes.
  if (record.mNumAdditionalInputMIDINodes > kMaxAdditionalMIDINodes)
    Report(kAdditionalMIDINodesReportLine, "setupInfo.mNumAdditionalInputMIDINodes <= kMaxAdditionalMIDINodes");
  // Requesting 3 gives real nodes in fields 8, 9 and 10 and placeholders in 11 to 22. Each extra
  // node reuses the input node's name and channel mask.
  for (int n = 0; n < kMaxAdditionalMIDINodes; ++n)
    midiNodeOrPlaceholder(kAaxFieldFirstAdditionalInputMIDINode + n, n < record.mNumAdditionalInputMIDINodes,
                          AAX_eMIDINodeType_LocalInput, record.mInputMIDINodeName, record.mInputMIDIChannelMask);

  err = component->AddAudioIn(kAaxFieldAudioInputs);
  err = component->AddAudioOut(kAaxFieldAudioOutputs);
  err = component->AddAudioBufferLength(kAaxFieldBufferLength);
  err = component->AddClock(kAaxFieldClock);

  // Meters get a placeholder when none are asked for, which keeps field 24 described.
  if (record.mNumMeters >= 1)
    err = component->AddMeters(kAaxFieldMeters, record.mMeterIDs, static_cast<uint32_t>(record.mNumMeters));
  else
    err = component->AddPrivateData(kAaxFieldMeters, kPlaceholderBytes, AAX_ePrivateDataOptions_DefaultOptions);

  if (record.mWantsSideChain)
    err = component->AddSideChainIn(kAaxFieldSideChainInput);

  if (record.mNumAuxOutputStems > kMaxAuxOutputStems)
    Report(kAuxOutputStemsReportLine, "setupInfo.mNumAuxOutputStems <= kMaxAuxOutputStems");
  // The record has room for kMaxAuxOutputStems stems; more are not described.
  const int auxStems = std::clamp(record.mNumAuxOutputStems, 0, kMaxAuxOutputStems);
  // The clamp makes a negative count describe no stems and caps a larger one at the record's
  // capacity, so the stem arrays are never indexed past it.
  for (int s = 0; s < auxStems; ++s)
    err = component->AddAuxOutputStem(0, record.mAuxOutputStemFormats[static_cast<size_t>(s)],
                                      record.mAuxOutputStemNames[static_cast<size_t>(s)].c_str());

  // The block is exactly sizeof(AAX_SIPlugPrivateData), 8 bytes, so ResetFieldData receives a
  // block that can hold the object address.
  err = component->AddPrivateData(kAaxFieldPrivateData, static_cast<int32_t>(sizeof(AAX_SIPlugPrivateData)),
                                  AAX_ePrivateDataOptions_DefaultOptions);
  // A buffered port of 8-byte packets, each carrying one int64 state number, which the render
  // context exposes as field 25.
  err = component->AddDataInPort(kAaxFieldStateNumber, kStatePacketBytes, AAX_eDataInPortType_Buffered);

  AAX_VPropertyMap* properties = component->NewPropertyMap();
  // As with the component, the failing assignment throws before the lambda below can use a null
  // map.
  if (!properties)
    err = AAX_ERROR_NULL_OBJECT;
  auto property = [&](AAX_EProperty number, uint32_t value) {
    err = properties->AddProperty(number, static_cast<AAX_CPropertyValue>(value));
  };

  if (record.mSetProperty151)
    property(AAX_eProperty_Number151, 1);
  const bool hybridIn = record.mHybridInputStemFormat != AAX_eStemFormat_None;
  const bool hybridOut = record.mHybridOutputStemFormat != AAX_eStemFormat_None;
  // Hybrid formats are set only as a pair. A mismatch is reported, and neither property is added.
  if (hybridIn != hybridOut)
    Report(kHybridStemFormatsReportLine, "(AAX_eStemFormat_None != setupInfo.mHybridInputStemFormat) == "
                                         "(AAX_eStemFormat_None != setupInfo.mHybridOutputStemFormat)");
  else if (hybridIn)
  {
    property(AAX_eProperty_HybridInputStemFormat, record.mHybridInputStemFormat);
    property(AAX_eProperty_HybridOutputStemFormat, record.mHybridOutputStemFormat);
  }
  if (record.mWantsSideChain)
    property(AAX_eProperty_SupportsSideChainInput, 1);
  property(AAX_eProperty_Number56, static_cast<uint32_t>(record.mProperty56Value));
  property(AAX_eProperty_InputStemFormat, record.mInputStemFormat);
  property(AAX_eProperty_OutputStemFormat, record.mOutputStemFormat);
  property(AAX_eProperty_CanBypass, record.mCanBypass ? 1 : 0);
  property(AAX_eProperty_Number300, 1);
  if (record.mNeedsTransport)
    property(AAX_eProperty_UsesTransport, 1);
  property(AAX_eProperty_ManufacturerID, record.mManufacturerID);
  property(AAX_eProperty_ProductID, record.mProductID);
  property(AAX_eProperty_PlugInID_Native, record.mPluginID);
  // The AudioSuite ID is written only when the record holds one other than kAaxNoTypeID.
  if (record.mAudioSuiteID != kAaxNoTypeID)
    property(AAX_eProperty_PlugInID_AudioSuite, record.mAudioSuiteID);
  if (!record.mKeepProperty304)
    property(AAX_eProperty_Number304, 0);

  err = component->AddProcessProc_Native(&AAX_CIPlugParameters::RenderCallback, properties, nullptr, nullptr);
  err = effect->AddComponent(component);
  // Always success here, since every failure above has already thrown through err.
  return AAX_SUCCESS;
}

void AAX_CIPlugParameters::RenderCallback(void* const instancesBegin[], const void* instancesEnd)
{
  if (!instancesBegin)
    return;
  // The host passes a half-open range of context pointers, and each is rendered on its own. A
  // context whose private data is still zero-filled has a null mParameters and is skipped.
  for (void* const* walk = instancesBegin; walk < static_cast<void* const*>(instancesEnd); ++walk)
  {
    const auto* context = static_cast<const AaxRenderContext*>(*walk);
    // Field 25 numbers the latest parameter state the host has posted. This layer stores every
    // parameter update as it arrives, so no state waits here for the audio thread.
    if (context && context->mPrivateData && context->mPrivateData->mParameters)
      context->mPrivateData->mParameters->RenderAudio(*context);
  }
}

AAX_Result AAX_CIPlugParameters::ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t sizeBytes) const
{
  // A null block is accepted as success, and nothing is written.
  if (!data)
    return AAX_SUCCESS;
  // Every field's block is zero-filled first, so placeholders and all other fields start at zero.
  std::memset(data, 0, sizeBytes);
  if (field == kAaxFieldPrivateData)
  {
    // A size mismatch is only reported. A larger block still gets the address in its first 8
    // bytes.
    if (sizeBytes != sizeof(AAX_SIPlugPrivateData))
      Report(kPrivateDataSizeReportLine, "iDataSize == sizeof(AAX_SIPlugPrivateData)");
    // A block too small for the address stays zero-filled, so the render callback skips it.
    if (sizeBytes >= sizeof(AAX_SIPlugPrivateData))
    {
      // The const_cast is needed because this method is const while the stored pointer is
      // non-const. RenderCallback later calls RenderAudio through that pointer.
      const AAX_SIPlugPrivateData privateData{const_cast<AAX_CIPlugParameters*>(this)};
      std::memcpy(data, &privateData, sizeof privateData);
    }
  }
  return AAX_SUCCESS;
}

} // namespace iplug
