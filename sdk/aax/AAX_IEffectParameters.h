// AAX_IEffectParameters: the interface through which a host drives one effect instance (its
// parameter object): initialisation, parameters, chunks, change counter and render-context data.
// Every operation answers an AAX result; out-values are written through the arguments.
// The host allocates every chunk record: for GetChunk with room for GetChunkSize bytes of data,
// for SetChunk and CompareActiveChunk with the ChunkSize bytes of data that its header gives.
#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX.h"
#include "AAX_CString.h"
#include "CACFUnknown.h"


// The host's chunk record: a 56-byte header followed by ChunkSize bytes of data.
struct AaxChunkRecord {
  int32_t ChunkSize;           // bytes in ChunkData
  int32_t ChunkVersion;
  AAX_CTypeID ChunkTypeIds[3]; // the host's chunk header
  AAX_CTypeID ChunkId;
  char ChunkName[32];
  unsigned char ChunkData[];
};
static_assert(offsetof(AaxChunkRecord, ChunkSize) == 0);
static_assert(offsetof(AaxChunkRecord, ChunkVersion) == 4);
static_assert(offsetof(AaxChunkRecord, ChunkTypeIds) == 8);
static_assert(offsetof(AaxChunkRecord, ChunkId) == 20);
static_assert(offsetof(AaxChunkRecord, ChunkName) == 24);
static_assert(offsetof(AaxChunkRecord, ChunkData) == 56);
constexpr int32_t kAaxChunkHeaderBytes = 56;

constexpr acfIID IID_IAAXEffectParametersV1 = {
    0x5e0a7c31, 0x41d3, 0x4b6e, {0x9a, 0x01, 0x54, 0x61, 0x72, 0x71, 0x50, 0x31}};

class AAX_IEffectParameters : public IACFUnknown {
 public:
  // Host's main thread, once, before anything else but the reference counting. The host context
  // answers the host's controller and automation delegate by interface query.
  virtual AAX_Result Initialize(IACFUnknown* hostContext) = 0;

  // Parameter list and texts (host's main thread).
  virtual AAX_Result GetNumberOfParameters(int32_t* count) const = 0;
  virtual AAX_Result GetMasterBypassParameter(AAX_CString* id) const = 0;
  virtual AAX_Result GetParameterIDFromIndex(int32_t index, AAX_CString* id) const = 0;
  virtual AAX_Result GetParameterName(AAX_CParamID id, AAX_CString* name) const = 0;
  virtual AAX_Result GetParameterIsAutomatable(AAX_CParamID id, bool* automatable) const = 0;
  virtual AAX_Result GetParameterNumberOfSteps(AAX_CParamID id, int32_t* steps) const = 0;
  virtual AAX_Result GetParameterType(AAX_CParamID id, AAX_EParameterType* type) const = 0;
  virtual AAX_Result GetParameterNormalizedValue(AAX_CParamID id, double* value) const = 0;
  virtual AAX_Result GetParameterValueString(AAX_CParamID id, AAX_CString* text) const = 0;
  virtual AAX_Result GetParameterStringFromValue(AAX_CParamID id, double normalizedValue,
                                                 AAX_CString* text) const = 0;
  virtual AAX_Result GetParameterValueFromString(AAX_CParamID id, const AAX_CString& text,
                                                 double* normalizedValue) const = 0;

  // A host parameter update (any host thread) and the set path that asks the host for a value.
  virtual AAX_Result UpdateParameterNormalizedValue(AAX_CParamID id, double normalizedValue) = 0;
  virtual AAX_Result SetParameterNormalizedValue(AAX_CParamID id, double normalizedValue) = 0;

  // Chunks and change counter (host's main thread).
  virtual AAX_Result GetNumberOfChunks(int32_t* count) const = 0;
  virtual AAX_Result GetChunkIDFromIndex(int32_t index, AAX_CTypeID* chunkID) const = 0;
  virtual AAX_Result GetChunkSize(AAX_CTypeID chunkID, int32_t* sizeBytes) const = 0;
  virtual AAX_Result GetChunk(AAX_CTypeID chunkID, AaxChunkRecord* record) const = 0;
  virtual AAX_Result SetChunk(AAX_CTypeID chunkID, const AaxChunkRecord* record) = 0;
  virtual AAX_Result CompareActiveChunk(const AaxChunkRecord* record, bool* isEqual) const = 0;
  virtual AAX_Result GetNumberOfChanges(int32_t* changes) const = 0;

  // Render context (host's main thread, while it prepares an instance's context): a private-data
  // block of the context to be reset.
  virtual AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t sizeBytes) const = 0;
  // Host's main thread: pending data packets for the render context.
  virtual AAX_Result GenerateCoefficients() = 0;

 protected:
  ~AAX_IEffectParameters() = default;
};
