// The framework's AAX plug-in base: parameter list, host updates, editor edits, chunk and render.
#include "IPlugAAX.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <tuple>

#include "AAX_DisplayDelegates.h"
#include "AAX_IACFInterfaces.h"
#include "AAX_TaperDelegates.h"
#include "IByteChunk.h"

namespace iplug
{
namespace
{

// The host id the framework gives Pro Tools; an AAX host is taken to be Pro Tools.
constexpr int kHostProTools = 2;

// Every plug-in parameter offers this many steps to the host, whatever its range.
constexpr uint32_t kParameterSteps = 128;

// The framework parameter an ID text stands for: the text read as a decimal number, minus 1.
// A text that is not a number reads as 0 (so the empty ID of the master bypass gives -1).
int ParamIndexFromID(AAX_CParamID id)
{
  const long number = std::strtol(id, nullptr, 10);
  return static_cast<int>(std::clamp<long>(number, 0, 1L << 30)) - 1;
}

} // namespace

IPlugAAX::IPlugAAX(const InstanceInfo&, const PluginConfig& config)
  : IPlugAPIBase(config)
  , IPlugProcessor(config)
{
}

IPlugAAX::~IPlugAAX() = default;

AAX_Result IPlugAAX::EffectInit()
{
  if (GetHost() == -1)
    SetHost(kHostProTools, 0);

  // A second initialisation keeps the list it built the first time.
  if (!mMasterBypass)
  {
    AAX_CString bypassID;
    GetMasterBypassParameter(&bypassID);
    auto bypass = std::make_unique<AAX_CParameter<bool>>(
      bypassID.Get(), "Master Bypass", false, std::make_unique<AAX_CBinaryTaperDelegate<bool>>(),
      std::make_unique<AAX_CBinaryDisplayDelegate<bool>>("bypass", "on"), true);
    bypass->SetNumberOfSteps(2);
    bypass->SetType(AAX_eParameterType_Discrete);
    mMasterBypass = bypass.get();
    mParameterManager.AddParameter(std::move(bypass));

    // Every framework parameter of this program is an integer parameter.
    for (int i = 0; i < NParams(); ++i)
    {
      const IParam* param = GetParam(i);
      char id[33];
      std::snprintf(id, sizeof id, "%i", i + 1);
      mAaxParamIdTexts.emplace_back(id);
      auto display = std::make_unique<AAX_CUnitDisplayDelegateDecorator<int>>(
        std::make_unique<AAX_CNumberDisplayDelegate<int, 0, 0>>(), param->GetLabel());
      auto taper = std::make_unique<AAX_CLinearTaperDelegate<int, 1>>(static_cast<int>(param->GetMin()),
                                                                      static_cast<int>(param->GetMax()));
      auto aaxParam = std::make_unique<AAX_CParameter<int>>(id, param->GetName(), static_cast<int>(param->GetDefault()),
                                                            std::move(taper), std::move(display),
                                                            param->GetCanAutomate());
      aaxParam->SetNumberOfSteps(kParameterSteps);
      aaxParam->SetType(AAX_eParameterType_Continuous);
      mParameterManager.AddParameter(std::move(aaxParam));
    }
  }

  float sampleRate = 0.0f;
  if (Controller() && Controller()->GetSampleRate(&sampleRate) == AAX_SUCCESS)
    SetSampleRate(sampleRate);
  OnReset();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue)
{
  AAX_IParameter* aaxParam = mParameterManager.GetParameterByID(id);
  if (!aaxParam)
    return AAX_ERROR_INVALID_PARAMETER_ID;
  const int paramIdx = ParamIndexFromID(id);
  IParam* param = GetParam(paramIdx);
  // A plug-in parameter is an integer, which a value that is not a number cannot give; the
  // master bypass takes such a value through its two-state taper.
  if (param && std::isnan(normalizedValue))
    return AAX_ERROR_INVALID_ARGUMENT;
  aaxParam->UpdateNormalizedValue(normalizedValue);

  if (param)
  {
    param->SetNormalized(normalizedValue);
    QueueParamValueForEditor(paramIdx, normalizedValue, true);
    OnParamChange(paramIdx, kHost, -1);
  }

  mPacketDispatcher.SetDirty(id);
  ++mNumPlugInChanges;
  return AAX_SUCCESS;
}

void IPlugAAX::InformHostOfParamChange(int paramIdx, double normalizedValue)
{
  if (paramIdx >= 0 && paramIdx < static_cast<int>(mAaxParamIdTexts.size()))
    SetParameterNormalizedValue(mAaxParamIdTexts[static_cast<size_t>(paramIdx)].c_str(), normalizedValue);
}

AAX_Result IPlugAAX::GetNumberOfChunks(int32_t* count) const
{
  if (!count)
    return AAX_ERROR_NULL_OBJECT;
  *count = 1;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const
{
  if (!chunkID)
    return AAX_ERROR_NULL_OBJECT;
  if (index != 0)
  {
    *chunkID = 0;
    return AAX_ERROR_INVALID_CHUNK_INDEX;
  }
  *chunkID = static_cast<AAX_CTypeID>(GetUniqueID());
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunkSize(AAX_CTypeID chunkID, int32_t* sizeBytes) const
{
  if (!sizeBytes)
    return AAX_ERROR_NULL_OBJECT;
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
  {
    *sizeBytes = 0;
    return AAX_ERROR_INVALID_CHUNK_ID;
  }
  IByteChunk chunk;
  if (SerializeState(chunk))
    *sizeBytes = chunk.Size();
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::GetChunk(AAX_CTypeID chunkID, AaxChunkRecord* record) const
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!record)
    return AAX_ERROR_NULL_OBJECT;
  IByteChunk chunk;
  if (!SerializeState(chunk))
    return AAX_ERROR_INVALID_CHUNK_ID;
  record->ChunkSize = chunk.Size();
  if (chunk.Size() > 0)
    std::memcpy(record->ChunkData, chunk.GetData(), static_cast<size_t>(chunk.Size()));
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::SetChunk(AAX_CTypeID chunkID, const AaxChunkRecord* record)
{
  if (chunkID != static_cast<AAX_CTypeID>(GetUniqueID()))
    return AAX_ERROR_INVALID_CHUNK_ID;
  if (!record)
    return AAX_ERROR_NULL_OBJECT;
  // A negative size gives no data to read; it is refused before anything changes.
  if (record->ChunkSize < 0)
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;

  IByteChunk chunk;
  if (!chunk.PutBytes(record->ChunkData, record->ChunkSize))
    return AAX_ERROR_INCORRECT_CHUNK_SIZE;
  UnserializeState(chunk, 0);
  for (int i = 0; i < NParams() && i < static_cast<int>(mAaxParamIdTexts.size()); ++i)
    SetParameterNormalizedValue(mAaxParamIdTexts[static_cast<size_t>(i)].c_str(), GetParam(i)->GetNormalized());
  SendCurrentParamValuesToEditor();
  ++mNumPlugInChanges;
  return AAX_SUCCESS;
}

AAX_Result IPlugAAX::CompareActiveChunk(const AaxChunkRecord* record, bool* isEqual) const
{
  if (!record || !isEqual)
    return AAX_ERROR_NULL_OBJECT;
  if (record->ChunkId != static_cast<AAX_CTypeID>(GetUniqueID()))
  {
    *isEqual = true;
    return AAX_SUCCESS;
  }

  // The stored values follow the editor state; a record whose data cannot hold all of them is
  // unequal, and nothing beyond its data is read.
  const int valuesEnd = IEditorDelegate::kEditorStateSize + static_cast<int>(sizeof(double)) * NParams();
  if (record->ChunkSize < valuesEnd)
  {
    *isEqual = false;
    return AAX_SUCCESS;
  }
  bool equal = true;
  for (int i = 0; i < NParams(); ++i)
  {
    double stored = 0.0;
    std::memcpy(&stored, record->ChunkData + IEditorDelegate::kEditorStateSize + sizeof(double) * static_cast<size_t>(i),
                sizeof stored);
    const float difference = static_cast<float>(stored) - static_cast<float>(GetParam(i)->Value());
    if (!(std::fabs(difference) < 0.00001))
      equal = false;
  }
  *isEqual = equal;
  return AAX_SUCCESS;
}

void IPlugAAX::RenderAudio(const AaxRenderContext& context)
{
  const int nFrames = context.mNumSamples ? std::max(*context.mNumSamples, 0) : 0;

  // The host runs this instance with one of the described components; its stem formats give
  // the connected channels.
  uint32_t inFormat = AAX_eStemFormat_None;
  uint32_t outFormat = AAX_eStemFormat_None;
  if (Controller())
  {
    Controller()->GetInputStemFormat(&inFormat);
    Controller()->GetOutputStemFormat(&outFormat);
  }
  for (const auto& [direction, format, buffers] :
       {std::tuple{kInput, inFormat, context.mAudioInputs}, std::tuple{kOutput, outFormat, context.mAudioOutputs}})
  {
    const int connected = std::min<int>(AAX_StemFormatChannelCount(format), MaxNChannels(direction));
    SetChannelConnections(direction, 0, connected, true);
    SetChannelConnections(direction, connected, MaxNChannels(direction) - connected, false);
    AttachBuffers(direction, 0, connected, buffers, nFrames);
  }

  if (mMasterBypass && mMasterBypass->GetValue())
  {
    PassThroughBuffers(0.0f, nFrames);
    return;
  }
  if (nFrames > GetBlockSize() && SetBlockSize(nFrames))
    OnReset();
  ProcessBuffers(0.0f, nFrames);
}

} // namespace iplug
