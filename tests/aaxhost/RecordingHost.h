// A recording AAX host: plays the host's side of the stand-in AAX library for tests. Every call
// the module makes on the host's description objects and services is logged in order, one
// text line each; any operation can be made to fail or to throw. It also keeps what a host
// needs afterwards: the components with their render-context fields, and the procedures.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AAX_IACFInterfaces.h"

namespace aaxhost
{

// Four-character code of a text such as "IEF1".
constexpr uint32_t FourCC(const char (&code)[5])
{
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) | (uint32_t(uint8_t(code[2])) << 8) |
         uint32_t(uint8_t(code[3]));
}

std::string Hex(uint32_t value);

class RecordingHost;

// What a described component gives a host for building an instance's render context.
struct RecordedComponent
{
  std::string Name;
  std::map<int32_t, int32_t> PrivateDataBytes; // field -> block size
  std::vector<int32_t> DataPorts;              // fields
  AAX_CProcessProc Proc = nullptr;
  uint32_t InputStemFormat = 0;
  uint32_t OutputStemFormat = 0;
};

class RecordingHost final : public AAX_IACFHost, public AAX_IACFHostServices, public AAX_IACFCollection
{
public:
  RecordingHost();
  ~RecordingHost();

  // ---- Behaviour ----
  bool OfferServices = true;          // HostServices() answers this host, else null
  bool OfferCollection = true;        // NewCollection() answers this host, else null
  bool OfferEffectDescriptor = true;  // NewDescriptor() answers a descriptor, else null
  bool NewerPropertyInterface = true; // property maps offer the newer interface
  // Every call of the operation (e.g. "AddName") answers the code.
  void FailOn(const std::string& operation, AAX_Result code) { mFailures[operation] = code; }
  // Every call of the operation throws: a std::runtime_error, or an int (a type nobody knows).
  void ThrowOn(const std::string& operation, bool standardException) { mThrows[operation] = standardException; }

  // ---- Record ----
  std::vector<std::string> Log;
  std::vector<RecordedComponent> Components; // in the order they were added to an effect
  std::map<int32_t, AAX_ProcPtr> Procs;      // procedure id -> procedure

  // Log lines that start with the prefix.
  std::vector<std::string> Lines(const std::string& prefix) const;

  // ---- AAX_IACFHost ----
  AAX_IACFHostServices* HostServices() override;
  AAX_IACFCollection* NewCollection() override;

  // ---- AAX_IACFHostServices ----
  AAX_Result HandleAssertFailure(const char* sourcePath, int32_t line, const char* condition, int32_t kind) override;
  AAX_Result Trace(const char* message) override;

  // ---- AAX_IACFCollection ----
  AAX_IACFEffectDescriptor* NewDescriptor() override;
  AAX_Result AddEffect(const char* effectID, AAX_IACFEffectDescriptor* effect) override;
  AAX_Result SetManufacturerName(const char* name) override;
  AAX_Result AddPackageName(const char* name) override;
  AAX_Result SetPackageVersion(uint32_t version) override;

  // For the description objects: logs the line and answers what the operation is set to.
  AAX_Result Call(const std::string& operation, const std::string& line);
  std::string NewName(const std::string& kind);

private:
  class Effect;
  class Component;
  class PropertyMap;

  std::map<std::string, AAX_Result> mFailures;
  std::map<std::string, bool> mThrows;
  std::map<std::string, int> mCounts;
  std::vector<std::unique_ptr<Effect>> mEffects;
  std::vector<std::unique_ptr<Component>> mComponents;
  std::vector<std::unique_ptr<PropertyMap>> mMaps;
};

} // namespace aaxhost
