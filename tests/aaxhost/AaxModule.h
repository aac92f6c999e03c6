// A loaded AAX module: opened with dlopen (LoadLibrary on Windows), its seven exports looked up
// by name.
#pragma once

#include <string>

#include "AAX_Exports.h"

namespace aaxhost
{

class AaxModule
{
public:
  explicit AaxModule(const std::string& path);
  ~AaxModule();
  AaxModule(const AaxModule&) = delete;
  AaxModule& operator=(const AaxModule&) = delete;

  bool Loaded() const { return mHandle != nullptr; }
  const std::string& Error() const { return mError; }
  // Looks up an export; null when the module has no such symbol.
  void* Symbol(const char* name) const;

  ACFRegisterPluginProc RegisterPlugin = nullptr;
  ACFRegisterComponentProc RegisterComponent = nullptr;
  ACFGetClassFactoryProc GetClassFactory = nullptr;
  ACFHostProc CanUnloadNow = nullptr;
  ACFHostProc Startup = nullptr;
  ACFHostProc Shutdown = nullptr;
  ACFGetSDKVersionProc GetSDKVersion = nullptr;

private:
  void* mHandle = nullptr;
  std::string mError;
};

} // namespace aaxhost
