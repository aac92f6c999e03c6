// The host's side of the library: plain C++ interfaces that a host implements and hands to the
// module. The host owns every object behind them; the module never deletes one.
#pragma once

#include <cstdint>
#include <utility>

#include "AAX.h"
#include "CACFUnknown.h"

class AAX_IACFComponentDescriptor;
class AAX_IACFEffectDescriptor;
class AAX_IACFPropertyMap_V2;

// A procedure the host calls by its identifier; it takes no arguments.
using AAX_ProcPtr = void (*)();
// The native processing procedure: a range of instance render contexts.
using AAX_CProcessProc = void (*)(void* const instancesBegin[], const void* instancesEnd);

// Assertion and trace services, installed by ACFStartup.
class AAX_IACFHostServices {
 public:
  virtual AAX_Result HandleAssertFailure(const char* sourcePath, int32_t line, const char* condition,
                                         int32_t kind) = 0;
  virtual AAX_Result Trace(const char* message) = 0;

 protected:
  ~AAX_IACFHostServices() = default;
};

class AAX_IACFPropertyMap {
 public:
  virtual AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) = 0;
  // The newer property interface of this map, or null when the host has none.
  virtual AAX_IACFPropertyMap_V2* NewerInterface() = 0;

 protected:
  ~AAX_IACFPropertyMap() = default;
};

// The newer property interface: a map that has it takes every stem format.
class AAX_IACFPropertyMap_V2 : public AAX_IACFPropertyMap {
 protected:
  ~AAX_IACFPropertyMap_V2() = default;
};

class AAX_IACFComponentDescriptor {
 public:
  virtual AAX_IACFPropertyMap* NewPropertyMap() = 0;
  virtual AAX_Result AddAudioIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioOut(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddClock(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddSideChainIn(AAX_CFieldIndex field) = 0;
  virtual AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name,
                                 uint32_t mask) = 0;
  virtual AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t sizeBytes, int32_t options) = 0;
  virtual AAX_Result AddMeters(AAX_CFieldIndex field, const uint32_t* meterIDs, uint32_t meterCount) = 0;
  virtual AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) = 0;
  virtual AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSizeBytes, int32_t portType) = 0;
  virtual AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IACFPropertyMap* properties,
                                           AAX_ProcPtr instanceInitProc, AAX_ProcPtr backgroundProc) = 0;

 protected:
  ~AAX_IACFComponentDescriptor() = default;
};

class AAX_IACFEffectDescriptor {
 public:
  virtual AAX_IACFComponentDescriptor* NewComponentDescriptor() = 0;
  virtual AAX_Result AddComponent(AAX_IACFComponentDescriptor* component) = 0;
  virtual AAX_Result AddName(const char* name) = 0;
  virtual AAX_Result AddCategory(uint32_t categoryBits) = 0;
  virtual AAX_Result AddProcPointer(AAX_ProcPtr proc, int32_t procID) = 0;

 protected:
  ~AAX_IACFEffectDescriptor() = default;
};

// The description collection of one registration.
class AAX_IACFCollection {
 public:
  virtual AAX_IACFEffectDescriptor* NewDescriptor() = 0;
  virtual AAX_Result AddEffect(const char* effectID, AAX_IACFEffectDescriptor* effect) = 0;
  virtual AAX_Result SetManufacturerName(const char* name) = 0;
  virtual AAX_Result AddPackageName(const char* name) = 0;
  virtual AAX_Result SetPackageVersion(uint32_t version) = 0;

 protected:
  ~AAX_IACFCollection() = default;
};

// What the host hands every module export.
class AAX_IACFHost {
 public:
  // The host's assertion and trace services, or null.
  virtual AAX_IACFHostServices* HostServices() = 0;
  // A new, empty description collection for a registration, or null.
  virtual AAX_IACFCollection* NewCollection() = 0;

 protected:
  ~AAX_IACFHost() = default;
};

// The interfaces that the host context of an instance answers by interface query.
constexpr acfIID IID_IAAXControllerV1 = {0x5e0a7c21, 0x41d3, 0x4b6e, {0x9a, 0x01, 0x54, 0x61, 0x72, 0x71, 0x43, 0x31}};
constexpr acfIID IID_IAAXAutomationDelegateV1 = {
    0x5e0a7c22, 0x41d3, 0x4b6e, {0x9a, 0x01, 0x54, 0x61, 0x72, 0x71, 0x41, 0x31}};

// The host's controller of one instance.
class AAX_IACFController {
 public:
  virtual AAX_Result GetSampleRate(float* sampleRateHz) = 0;
  // The stem formats of the component the host runs this instance with.
  virtual AAX_Result GetInputStemFormat(uint32_t* stemFormat) = 0;
  virtual AAX_Result GetOutputStemFormat(uint32_t* stemFormat) = 0;
  // A data packet for a data input port of the instance's render context.
  virtual AAX_Result PostPacket(AAX_CFieldIndex field, const void* payload, uint32_t sizeBytes) = 0;

 protected:
  ~AAX_IACFController() = default;
};

// The host's automation of one instance's parameters.
class AAX_IACFAutomationDelegate {
 public:
  virtual AAX_Result RegisterParameter(AAX_CParamID id) = 0;
  virtual AAX_Result UnregisterParameter(AAX_CParamID id) = 0;
  virtual AAX_Result PostTouchRequest(AAX_CParamID id) = 0;
  virtual AAX_Result PostSetValueRequest(AAX_CParamID id, double normalizedValue) = 0;
  virtual AAX_Result PostReleaseRequest(AAX_CParamID id) = 0;
  virtual AAX_Result PostCurrentValue(AAX_CParamID id, double normalizedValue) = 0;

 protected:
  ~AAX_IACFAutomationDelegate() = default;
};

// One of the host's interfaces, found through the host context by interface query. It keeps the
// reference that the query took on the context and gives it back when it is destroyed.
template <class Interface>
class AAX_VHostInterface {
 public:
  AAX_VHostInterface() = default;
  AAX_VHostInterface(IACFUnknown* context, const acfIID& iid) {
    void* found = nullptr;
    if (context && context->QueryInterface(iid, &found) == ACF_OK) {
      mContext = context;
      mInterface = static_cast<Interface*>(found);
    }
  }
  // Takes other's interface; other gets this one's and gives it back when it is destroyed.
  AAX_VHostInterface& operator=(AAX_VHostInterface&& other) noexcept {
    std::swap(mContext, other.mContext);
    std::swap(mInterface, other.mInterface);
    return *this;
  }
  ~AAX_VHostInterface() {
    if (mContext) mContext->Release();
  }

  // The interface, or null when the context has none.
  Interface* Get() const { return mInterface; }

 private:
  IACFUnknown* mContext = nullptr;
  Interface* mInterface = nullptr;
};
