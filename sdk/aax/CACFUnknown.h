// IACFUnknown and CACFUnknown: the interface query and reference counting through which a host
// and a module hold each other's objects. A new module object holds one reference; the last
// Release deletes it through its virtual destructor. The module can unload once no such object
// is alive.
#pragma once

#include <atomic>
#include <cstdint>

// An interface identifier.
struct acfIID {
  uint32_t Data1;
  uint16_t Data2;
  uint16_t Data3;
  uint8_t Data4[8];
  friend bool operator==(const acfIID&, const acfIID&) = default;
};

using ACFRESULT = int32_t;
constexpr ACFRESULT ACF_OK = 0;
constexpr ACFRESULT ACF_E_INVALIDARG = static_cast<ACFRESULT>(0x80070057);
constexpr ACFRESULT ACF_E_NOINTERFACE = static_cast<ACFRESULT>(0x80004002);

constexpr acfIID IID_IACFUnknown = {0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

class IACFUnknown {
 public:
  // The object's interface of that identifier, with one more reference on the object, which the
  // caller gives back through the object's Release; ACF_E_NOINTERFACE and null when it has none.
  virtual ACFRESULT QueryInterface(const acfIID& iid, void** out) = 0;
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  ~IACFUnknown() = default;
};

class CACFUnknown {
 public:
  CACFUnknown();
  CACFUnknown(const CACFUnknown&) = delete;
  CACFUnknown& operator=(const CACFUnknown&) = delete;
  virtual ~CACFUnknown();

  // Objects of the module still alive, for ACFCanUnloadNow.
  static int32_t ActiveObjects();

 protected:
  uint32_t InternalAddRef();
  uint32_t InternalRelease();
  // The query of an object with one interface besides IACFUnknown: answers both with that
  // interface, with one more reference.
  ACFRESULT InternalQueryInterface(const acfIID& iid, const acfIID& ownIID, void* ownInterface, void** out);

 private:
  std::atomic<uint32_t> mReferences{1};
};
