// Stand-in of the VST3 SDK's class factory: the object a module's GetPluginFactory hands out.
// It copies the factory information, keeps a table of class records (grown 10 entries at a
// time) with their create functions, and makes instances by class identifier. The module's
// current factory pointer and the lock that guards it live here as well, so that the factory's
// destruction can clear the pointer under the same lock that GetPluginFactory takes.
#pragma once

#include <atomic>
#include <mutex>

#include "vst3/IPluginFactory.h"

namespace Steinberg
{
// Makes one new instance with one reference, or returns null; `context` is the pointer given
// at registration.
using CreateFunction = FUnknown* (*)(void* context);

class CPluginFactory : public IPluginFactory3
{
public:
  explicit CPluginFactory(const PFactoryInfo& info);
  virtual ~CPluginFactory();

  CPluginFactory(const CPluginFactory&) = delete;
  CPluginFactory& operator=(const CPluginFactory&) = delete;

  // Adds one class (module load, any thread under the module lock). False when the table
  // cannot grow; nothing is added then.
  bool registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context = nullptr);

  // Adds a reference only while the count is above 0 (GetPluginFactory, under the module lock):
  // false for a factory whose last reference is already gone.
  bool TryAddRef();

  // FUnknown (any host thread)
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override;
  uint32 PLUGIN_API addRef() override;
  uint32 PLUGIN_API release() override;

  // IPluginFactory, IPluginFactory2, IPluginFactory3 (host's main thread, usually)
  tresult PLUGIN_API getFactoryInfo(PFactoryInfo* info) override;
  int32 PLUGIN_API countClasses() override;
  tresult PLUGIN_API getClassInfo(int32 index, PClassInfo* info) override;
  tresult PLUGIN_API createInstance(FIDString cid, FIDString iid, void** obj) override;
  tresult PLUGIN_API getClassInfo2(int32 index, PClassInfo2* info) override;
  tresult PLUGIN_API getClassInfoUnicode(int32 index, PClassInfoW* info) override;
  tresult PLUGIN_API setHostContext(FUnknown* context) override;

private:
  struct ClassEntry
  {
    PClassInfo2 info8;
    PClassInfoW info16;
    CreateFunction createFunc;
    void* context;
    bool isUnicode;
  };
  static constexpr int32 kTableGrowth = 10;

  const ClassEntry* EntryAt(int32 index) const;

  std::atomic<uint32> mRefCount{1};
  PFactoryInfo mFactoryInfo;
  ClassEntry* mClasses = nullptr;
  int32 mClassCount = 0;
  int32 mMaxClassCount = 0;
};

// The module's current factory (null when none); holds no reference of its own.
extern CPluginFactory* gPluginFactory;
// Guards gPluginFactory: taken by GetPluginFactory and by a factory's destruction.
extern std::mutex gPluginFactoryLock;
} // namespace Steinberg
