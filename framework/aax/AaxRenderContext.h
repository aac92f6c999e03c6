// The render context of one AAX instance: pointer-sized fields 0 to 26, field i at byte offset
// 8 * i, which the host builds from the component description and hands the render callback.
// A field whose feature the component does not request holds a 4-byte private-data block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "AAX.h"

namespace iplug
{

class AAX_CIPlugParameters;

// Field 23: the address of the instance's AAX parameter object.
struct AAX_SIPlugPrivateData
{
  AAX_CIPlugParameters* mParameters;
};
static_assert(sizeof(AAX_SIPlugPrivateData) == 8);

enum AaxRenderContextField : AAX_CFieldIndex
{
  kAaxFieldAudioInputs = 0,
  kAaxFieldAudioOutputs = 1,
  kAaxFieldBufferLength = 2,
  kAaxFieldClock = 3,
  kAaxFieldInputMIDINode = 4,
  kAaxFieldOutputMIDINode = 5,
  kAaxFieldGlobalMIDINode = 6,
  kAaxFieldTransportNode = 7,
  kAaxFieldFirstAdditionalInputMIDINode = 8, // 8 to 22
  kAaxFieldPrivateData = 23,
  kAaxFieldMeters = 24,
  kAaxFieldStateNumber = 25,
  kAaxFieldSideChainInput = 26
};

struct AaxRenderContext
{
  float** mAudioInputs;                       // 0: one float32 buffer per input channel
  float** mAudioOutputs;                      // 1: one float32 buffer per output channel
  int32_t* mNumSamples;                       // 2: frames in this block
  uint64_t* mClock;                           // 3
  void* mInputNode;                           // 4
  void* mOutputNode;                          // 5
  void* mGlobalNode;                          // 6
  void* mTransportNode;                       // 7
  void* mAdditionalInputMIDINodes[15];        // 8 to 22
  AAX_SIPlugPrivateData* mPrivateData;        // 23
  float** mMeters;                            // 24
  int64_t* mCurrentStateNum;                  // 25: number of the latest parameter state
  int32_t* mSideChainP;                       // 26
};
static_assert(offsetof(AaxRenderContext, mPrivateData) == 8 * kAaxFieldPrivateData);
static_assert(offsetof(AaxRenderContext, mCurrentStateNum) == 8 * kAaxFieldStateNumber);
static_assert(offsetof(AaxRenderContext, mSideChainP) == 8 * kAaxFieldSideChainInput);
static_assert(sizeof(AaxRenderContext) == 8 * 27);

} // namespace iplug
