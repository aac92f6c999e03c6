// Pelmor's VST3 module: the factory export GetPluginFactory with the factory information and
// the one class record, the create function, and the module entry points (ModuleEntry and
// ModuleExit on Linux, InitDll and ExitDll on Windows). Everything the class record says comes
// from Pelmor's configuration record.
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>

#ifndef _WIN32
#include <dlfcn.h>
#endif

#include "CPluginFactory.h"
#include "IPlugPlatform.h"
#include "Pelmor.h"
#include "PelmorConfig.h"
#include "Utf16.h"
#include "vst3/IAudioProcessor.h"

#ifdef _WIN32
#define PELMOR_EXPORT extern "C" __declspec(dllexport)
#else
#define PELMOR_EXPORT extern "C" __attribute__((visibility("default")))
#endif

using namespace Steinberg;

namespace
{
constexpr iplug::PluginConfig kConfig = MakePelmorConfig();

// The maker's contact, as hosts show it with the vendor name.
constexpr const char* kMakerUrl = "https://tarnquill.com";
constexpr const char* kMakerEmail = "info@tarnquill.com";
constexpr const char* kSubCategories = "Fx|EQ";

// The class identifier: two fixed words, then the maker code and the plug-in code. The four
// words are laid out in the platform's identifier byte order, so hosts on Linux and on Windows
// show the same identifier, F2AEE70D-00DE-4F4E followed by the letters of the two codes; on
// Windows the bytes begin 0D E7 AE F2 DE 00 4E 4F.
constexpr uint32 kClassIdWord1 = 0xF2AEE70D;
constexpr uint32 kClassIdWord2 = 0x00DE4F4E;
constexpr Uid kClassId = Uid::FromWords(kClassIdWord1, kClassIdWord2, static_cast<uint32>(kConfig.MakerCode),
                                        static_cast<uint32>(kConfig.PluginCode));

PFactoryInfo MakeFactoryInfo()
{
  PFactoryInfo info{};
  CopyField(info.vendor, PFactoryInfo::kNameSize, kConfig.MakerName);
  CopyField(info.url, PFactoryInfo::kURLSize, kMakerUrl);
  CopyField(info.email, PFactoryInfo::kEmailSize, kMakerEmail);
  info.flags = PFactoryInfo::kUnicode;
  return info;
}

// The process-wide class record, filled once by MakeClassInfo.
PClassInfo2 gClassInfo;

const PClassInfo2& MakeClassInfo(const TUID cid)
{
  std::memset(&gClassInfo, 0, sizeof(gClassInfo));
  std::memcpy(gClassInfo.cid, cid, sizeof(TUID));
  gClassInfo.cardinality = PClassInfo::kManyInstances;
  CopyField(gClassInfo.category, PClassInfo::kCategorySize, Vst::kVstAudioEffectClass);
  CopyField(gClassInfo.name, PClassInfo::kNameSize, kConfig.PluginName);
  gClassInfo.classFlags = Vst::kSimpleModeSupported;
  CopyField(gClassInfo.subCategories, PClassInfo2::kSubCategoriesSize, kSubCategories);
  CopyField(gClassInfo.version, PClassInfo2::kVersionSize,
            iplug::IPluginBase::VersionText(kConfig.VendorVersion).c_str());
  CopyField(gClassInfo.sdkVersion, PClassInfo2::kVersionSize, Vst::kVstVersionString);
  return gClassInfo;
}

// The factory's create function: a new Pelmor, handed over as its audio processor with its one
// reference, or null.
FUnknown* CreateInstance(void*)
{
  Pelmor* plugin = CreatePlugin(iplug::InstanceInfo{});
  return plugin == nullptr ? nullptr : static_cast<Vst::IAudioProcessor*>(plugin);
}

// Module entry count; the first entry records the module handle for the editor's resources.
std::mutex gModuleEntryLock;
int gModuleEntryCount = 0;

#ifdef _WIN32
HINSTANCE gAttachedModule = nullptr;
#endif

HINSTANCE OwnModuleHandle()
{
#ifdef _WIN32
  return gAttachedModule;
#else
  // The base address this module is loaded at, found from one of its own functions.
  Dl_info info{};
  return dladdr(reinterpret_cast<void*>(&CreateInstance), &info) != 0 ? info.dli_fbase : nullptr;
#endif
}

bool EnterModule()
{
  std::lock_guard<std::mutex> lock(gModuleEntryLock);
  if (gModuleEntryCount++ == 0)
    gModuleInstance = OwnModuleHandle();
  return true;
}

// Every exit counts, also one without an entry to leave: the count then goes below 0, which
// only means that later entries bring it back first. False while the count is below 0.
bool ExitModule()
{
  std::lock_guard<std::mutex> lock(gModuleEntryLock);
  --gModuleEntryCount;
  return gModuleEntryCount >= 0;
}
} // namespace

// Any host thread. Hands the caller one reference to the module's factory, making the factory
// (with its one class) when there is none.
PELMOR_EXPORT IPluginFactory* PLUGIN_API GetPluginFactory()
{
  std::lock_guard<std::mutex> lock(gPluginFactoryLock);
  if (gPluginFactory != nullptr && gPluginFactory->TryAddRef())
    return gPluginFactory;
  static const PFactoryInfo kFactoryInfo = MakeFactoryInfo();
  auto* factory = new (std::nothrow) CPluginFactory(kFactoryInfo);
  if (factory == nullptr)
    return nullptr;
  gPluginFactory = factory;
  static const PClassInfo2& classInfo = MakeClassInfo(kClassId.bytes);
  factory->registerClass(&classInfo, CreateInstance);
  return factory;
}

#ifdef _WIN32
// Loader thread, after the module is loaded / before it is unloaded.
PELMOR_EXPORT bool InitDll()
{
  return EnterModule();
}

PELMOR_EXPORT bool ExitDll()
{
  return ExitModule();
}

// The system's entry: records the module handle when the process attaches the module.
extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
  if (reason == DLL_PROCESS_ATTACH)
    gAttachedModule = instance;
  return TRUE;
}
#else
// Host's main thread, after dlopen / before dlclose. The host's handle is not needed: the
// module finds its own.
PELMOR_EXPORT bool ModuleEntry(void*)
{
  return EnterModule();
}

PELMOR_EXPORT bool ModuleExit()
{
  return ExitModule();
}
#endif
