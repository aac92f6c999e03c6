// AAX_VComponentDescriptor: the module's wrapper of a host component descriptor. It owns the
// property maps it hands out. Called on the thread that registers the module.
#pragma once

#include <memory>
#include <vector>

#include "AAX.h"
#include "AAX_IACFInterfaces.h"
#include "AAX_VPropertyMap.h"

class AAX_VComponentDescriptor {
 public:
  explicit AAX_VComponentDescriptor(AAX_IACFComponentDescriptor* hostDescriptor)
      : mHost(hostDescriptor) {}
  AAX_VComponentDescriptor(const AAX_VComponentDescriptor&) = delete;
  AAX_VComponentDescriptor& operator=(const AAX_VComponentDescriptor&) = delete;

  // A new property map, or null when the host gives none.
  AAX_VPropertyMap* NewPropertyMap();

  // Each answers AAX_ERROR_NULL_OBJECT when the wrapper holds no host descriptor.
  AAX_Result AddAudioIn(AAX_CFieldIndex field);
  AAX_Result AddAudioOut(AAX_CFieldIndex field);
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field);
  AAX_Result AddClock(AAX_CFieldIndex field);
  AAX_Result AddSideChainIn(AAX_CFieldIndex field);
  AAX_Result AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType, const char* name, uint32_t mask);
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t sizeBytes, int32_t options);
  AAX_Result AddMeters(AAX_CFieldIndex field, const uint32_t* meterIDs, uint32_t meterCount);
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name);
  AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSizeBytes, AAX_EDataInPortType portType);
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_VPropertyMap* properties,
                                   AAX_ProcPtr instanceInitProc, AAX_ProcPtr backgroundProc);

  AAX_IACFComponentDescriptor* HostDescriptor() const { return mHost; }

 private:
  AAX_IACFComponentDescriptor* mHost;
  std::vector<std::unique_ptr<AAX_VPropertyMap>> mPropertyMaps;
};
