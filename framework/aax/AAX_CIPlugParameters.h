// The framework's AAX parameter object base: it turns an AaxSetupRecord into the host's
// component description, resets the instance's render-context data and is the component's
// render callback, which finds each instance through its private data.
#pragma once

#include "AAX_CEffectParameters.h"
#include "AAX_VEffectDescriptor.h"
#include "AaxRenderContext.h"
#include "AaxSetupRecord.h"

namespace iplug
{

// Source path that the reports of this unit carry.
inline constexpr const char* kAaxParametersSourcePath = "iplug/AAX/IPlugAAX_Parameters";

class AAX_CIPlugParameters : public AAX_CEffectParameters
{
public:
  AAX_CIPlugParameters();

  // Registration thread. Describes one component from the record and adds it to the effect.
  // Returns AAX_SUCCESS; a failing host call raises AAX::Exception::ResultError instead.
  static AAX_Result DescribeComponent(AAX_VEffectDescriptor* effect, const AaxSetupRecord& record);

  // Audio thread. The component's native processing procedure: renders every context of the
  // range whose private data holds a parameter object, and skips the others.
  static void RenderCallback(void* const instancesBegin[], const void* instancesEnd);

  // Host's main thread, while it prepares an instance's context. Zero-fills the block; the
  // private-data block (field 23, 8 bytes) then holds this object's address.
  AAX_Result ResetFieldData(AAX_CFieldIndex field, void* data, uint32_t sizeBytes) const override;

protected:
  // Audio thread: one block of one instance.
  virtual void RenderAudio(const AaxRenderContext& context) = 0;
};

} // namespace iplug
