// IACFUnknown and CACFUnknown: the reference counting through which a host holds the objects a
// module makes. A new object holds one reference; the last Release deletes it through its
// virtual destructor. The module can unload once no such object is alive.
#pragma once

#include <atomic>
#include <cstdint>

class IACFUnknown {
 public:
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

 private:
  std::atomic<uint32_t> mReferences{1};
};
