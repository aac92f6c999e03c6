// AAX_VComponentDescriptor: forwards each declaration to the host's component descriptor.
#include "AAX_VComponentDescriptor.h"

// Each map is owned by mPropertyMaps and lives as long as this component descriptor, which the
// effect descriptor in turn owns. Callers keep only the raw pointer, and a null from the host
// stores nothing.
AAX_VPropertyMap* AAX_VComponentDescriptor::NewPropertyMap() {
  AAX_IACFPropertyMap* hostMap = mHost ? mHost->NewPropertyMap() : nullptr;
  if (!hostMap) return nullptr;
  mPropertyMaps.push_back(std::make_unique<AAX_VPropertyMap>(hostMap));
  return mPropertyMaps.back().get();
}

// Each Add call forwards the field index as given. The host judges the index, and its result is
// returned unchanged.
AAX_Result AAX_VComponentDescriptor::AddAudioIn(AAX_CFieldIndex field) {
  return mHost ? mHost->AddAudioIn(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioOut(AAX_CFieldIndex field) {
  return mHost ? mHost->AddAudioOut(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAudioBufferLength(AAX_CFieldIndex field) {
  return mHost ? mHost->AddAudioBufferLength(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddClock(AAX_CFieldIndex field) {
  return mHost ? mHost->AddClock(field) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddSideChainIn(AAX_CFieldIndex field) {
  return mHost ? mHost->AddSideChainIn(field) : AAX_ERROR_NULL_OBJECT;
}

// The node type, name and mask all reach the host untouched. The wrapper keeps no copy of the
// name.
AAX_Result AAX_VComponentDescriptor::AddMIDINode(AAX_CFieldIndex field, AAX_EMIDINodeType nodeType,
                                                 const char* name, uint32_t mask) {
  return mHost ? mHost->AddMIDINode(field, nodeType, name, mask) : AAX_ERROR_NULL_OBJECT;
}

// The size and options are passed to the host as given. The wrapper itself checks neither.
AAX_Result AAX_VComponentDescriptor::AddPrivateData(AAX_CFieldIndex field, int32_t sizeBytes,
                                                    int32_t options) {
  return mHost ? mHost->AddPrivateData(field, sizeBytes, options) : AAX_ERROR_NULL_OBJECT;
}

// The pointer and count go to the host together. The wrapper never reads the meter array.
AAX_Result AAX_VComponentDescriptor::AddMeters(AAX_CFieldIndex field, const uint32_t* meterIDs,
                                               uint32_t meterCount) {
  return mHost ? mHost->AddMeters(field, meterIDs, meterCount) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat,
                                                      const char* name) {
  return mHost ? mHost->AddAuxOutputStem(field, stemFormat, name) : AAX_ERROR_NULL_OBJECT;
}

AAX_Result AAX_VComponentDescriptor::AddDataInPort(AAX_CFieldIndex field, uint32_t packetSizeBytes,
                                                   AAX_EDataInPortType portType) {
  return mHost ? mHost->AddDataInPort(field, packetSizeBytes, portType) : AAX_ERROR_NULL_OBJECT;
}

// The host is checked first because the call unwraps properties. A null map goes to the host as
// null. Otherwise the host's own map inside the AAX_VPropertyMap is passed, so the host never sees
// the module's wrapper. The init and background procs pass through unchanged.
AAX_Result AAX_VComponentDescriptor::AddProcessProc_Native(AAX_CProcessProc proc, AAX_VPropertyMap* properties,
                                                           AAX_ProcPtr instanceInitProc,
                                                           AAX_ProcPtr backgroundProc) {
  if (!mHost) return AAX_ERROR_NULL_OBJECT;
  return mHost->AddProcessProc_Native(proc, properties ? properties->HostMap() : nullptr, instanceInitProc,
                                      backgroundProc);
}
