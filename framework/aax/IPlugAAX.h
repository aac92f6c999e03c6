// The framework's AAX plug-in base: the plug-in side, the processor and the AAX parameter
// object joined. It builds the AAX parameter list (the master bypass, then one parameter per
// framework parameter with the ID text "1" to "N"), applies host parameter updates, sends
// editor edits to the host as set requests, keeps the state as one chunk under the plug-in
// code, and renders float32 host audio through the processor.
//
// Chunk records: the host sizes a record for GetChunk from GetChunkSize, and a record it hands
// in holds the ChunkSize bytes of data that its header gives; nothing beyond them is read.
#pragma once

#include <string>
#include <vector>

#include "AAX_CParameter.h"
#include "AAX_CIPlugParameters.h"
#include "IPlugAPIBase.h"
#include "IPlugProcessor.h"

namespace iplug
{

class IPlugAAX : public IPlugAPIBase, public IPlugProcessor, public AAX_CIPlugParameters
{
public:
  IPlugAAX(const InstanceInfo& info, const PluginConfig& config);
  ~IPlugAAX() override;

  // Host's calling thread. Updates the AAX parameter, then the framework parameter of ID "i + 1"
  // (queued for the editor, announced with source "Host"), marks the state and counts the change.
  // AAX_ERROR_INVALID_PARAMETER_ID for an unknown ID; a value that is not a number is refused
  // with AAX_ERROR_INVALID_ARGUMENT for a plug-in parameter, and is false for the master bypass.
  AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue) override;

  // Host's main thread: the one chunk, identified by the plug-in code.
  AAX_Result GetNumberOfChunks(int32_t* count) const override;
  AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const override;
  AAX_Result GetChunkSize(AAX_CTypeID chunkID, int32_t* sizeBytes) const override;
  AAX_Result GetChunk(AAX_CTypeID chunkID, AaxChunkRecord* record) const override;
  AAX_Result SetChunk(AAX_CTypeID chunkID, const AaxChunkRecord* record) override;
  AAX_Result CompareActiveChunk(const AaxChunkRecord* record, bool* isEqual) const override;

  // Editor's thread: an editor edit goes to the host as a set request of its own.
  void InformHostOfParamChange(int paramIdx, double normalizedValue) override;

  // The ID text of the AAX parameter of each framework parameter, filled by EffectInit.
  const std::vector<std::string>& AaxParamIdTexts() const { return mAaxParamIdTexts; }

protected:
  // Host's main thread, inside initialisation: builds the AAX parameter list, takes the host's
  // sample rate and calls OnReset.
  AAX_Result EffectInit() override;
  // Audio thread: master bypass or processing of one block.
  void RenderAudio(const AaxRenderContext& context) override;

private:
  std::vector<std::string> mAaxParamIdTexts;
  AAX_CParameter<bool>* mMasterBypass = nullptr;
};

} // namespace iplug
