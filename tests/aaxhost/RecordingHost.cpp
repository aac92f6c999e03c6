// The recording AAX host's description objects and services.
#include "RecordingHost.h"

#include <cstdio>
#include <stdexcept>

namespace aaxhost
{

// Lowercase hex with a 0x prefix and no padding, e.g. 131074 gives "0x20002"; 16 chars fit "0x",
// eight digits and the terminator.
std::string Hex(uint32_t value)
{
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", value);
  return text;
}

// Logs every property through the host's Call and keeps only accepted values, so
// Component::Finished never sees a refused property.
class RecordingHost::PropertyMap final : public AAX_IACFPropertyMap_V2
{
public:
  PropertyMap(RecordingHost& host, std::string name) : mHost(host), Name(std::move(name)) {}

  AAX_Result AddProperty(uint32_t property, AAX_CPropertyValue value) override
  {
    // The cast makes negative values print as their 32-bit pattern, e.g. -1 is logged as
    // 0xffffffff.
    const AAX_Result result = mHost.Call("AddProperty", Name + ".AddProperty " + std::to_string(property) + " " +
                                                            Hex(static_cast<uint32_t>(value)));
    if (result == AAX_SUCCESS)
      Properties[property] = static_cast<uint32_t>(value);
    return result;
  }
  // Answers with itself only when the host's NewerPropertyInterface is set, otherwise with null.
  AAX_IACFPropertyMap_V2* NewerInterface() override { return mHost.NewerPropertyInterface ? this : nullptr; }

  // Keyed by property ID; a repeated ID keeps the last accepted value.
  std::map<uint32_t, uint32_t> Properties;

private:
  RecordingHost& mHost;

public:
  const std::string Name;
};

class RecordingHost::Component final : public AAX_IACFComponentDescriptor
{
public:
  Component(RecordingHost& host, std::string name) : mHost(host) { Record.Name = std::move(name); }

  // The name is taken before Call, so a refused map still uses up its number and the next map gets
  // the following one.
  AAX_IACFPropertyMap* NewPropertyMap() override
  {
    const std::string name = mHost.NewName("map");
    if (mHost.Call("NewPropertyMap", Record.Name + ".NewPropertyMap -> " + name) != AAX_SUCCESS)
      return nullptr;
    // The host's mMaps owns the map; the returned raw pointer stays valid as long as the host.
    mHost.mMaps.push_back(std::make_unique<PropertyMap>(mHost, name));
    return mHost.mMaps.back().get();
  }
  AAX_Result AddAudioIn(AAX_CFieldIndex field) override { return Field("AddAudioIn", field); }
  AAX_Result AddAudioOut(AAX_CFieldIndex field) override { return Field("AddAudioOut", field); }
  AAX_Result AddAudioBufferLength(AAX_CFieldIndex field) override { return Field("AddAudioBufferLength", field); }
  AAX_Result AddClock(AAX_CFieldIndex field) override { return Field("AddClock", field); }
  AAX_Result AddSideChainIn(AAX_CFieldIndex field) override { return Field("AddSideChainIn", field); }
  AAX_Result AddMIDINode(AAX_CFieldIndex field, int32_t nodeType, const char* name, uint32_t mask) override
  {
    return Field("AddMIDINode", field, " " + std::to_string(nodeType) + " " + name + " " + Hex(mask));
  }
  AAX_Result AddPrivateData(AAX_CFieldIndex field, int32_t sizeBytes, int32_t options) override
  {
    const AAX_Result result =
      Field("AddPrivateData", field, " " + std::to_string(sizeBytes) + " " + std::to_string(options));
    if (result == AAX_SUCCESS)
      Record.PrivateDataBytes[field] = sizeBytes;
    return result;
  }
  AAX_Result AddMeters(AAX_CFieldIndex field, const uint32_t*, uint32_t meterCount) override
  {
    return Field("AddMeters", field, " " + std::to_string(meterCount));
  }
  AAX_Result AddAuxOutputStem(AAX_CFieldIndex field, uint32_t stemFormat, const char* name) override
  {
    return Field("AddAuxOutputStem", field, " " + Hex(stemFormat) + " " + name);
  }
  AAX_Result AddDataInPort(AAX_CFieldIndex field, uint32_t packetSizeBytes, int32_t portType) override
  {
    const AAX_Result result =
      Field("AddDataInPort", field, " " + std::to_string(packetSizeBytes) + " " + std::to_string(portType));
    if (result == AAX_SUCCESS)
      Record.DataPorts.push_back(field);
    return result;
  }
  // The static_cast expects a map made by this host; the map is remembered only when the call
  // succeeds.
  AAX_Result AddProcessProc_Native(AAX_CProcessProc proc, AAX_IACFPropertyMap* properties, AAX_ProcPtr init,
                                   AAX_ProcPtr background) override
  {
    auto* map = static_cast<PropertyMap*>(properties);
    const AAX_Result result = mHost.Call(
      "AddProcessProc_Native", Record.Name + ".AddProcessProc_Native " + (proc ? "proc " : "none ") +
                                 (map ? map->Name : "none") + (init ? " init" : " none") + (background ? " background" : " none"));
    if (result == AAX_SUCCESS)
    {
      Record.Proc = proc;
      mMap = map;
    }
    return result;
  }

  // Copies Record and fills in the stem formats from properties 51 and 52 of the map given to
  // AddProcessProc_Native, using 0 where a property is missing. It is called when AddComponent
  // succeeds, so later changes to the map do not reach the snapshot.
  RecordedComponent Finished() const
  {
    RecordedComponent finished = Record;
    if (mMap)
    {
      finished.InputStemFormat = mMap->Properties.count(51) ? mMap->Properties.at(51) : 0;
      finished.OutputStemFormat = mMap->Properties.count(52) ? mMap->Properties.at(52) : 0;
    }
    return finished;
  }

  RecordedComponent Record;

private:
  // Log lines read "<component>.<operation> <field><rest>", e.g. "component1.AddClock 3".
  AAX_Result Field(const std::string& operation, AAX_CFieldIndex field, const std::string& rest = "")
  {
    return mHost.Call(operation, Record.Name + "." + operation + " " + std::to_string(field) + rest);
  }

  RecordingHost& mHost;
  PropertyMap* mMap = nullptr;
};

class RecordingHost::Effect final : public AAX_IACFEffectDescriptor
{
public:
  Effect(RecordingHost& host, std::string name) : mHost(host), Name(std::move(name)) {}

  AAX_IACFComponentDescriptor* NewComponentDescriptor() override
  {
    // As with maps, a refused descriptor still uses up its name.
    const std::string name = mHost.NewName("component");
    if (mHost.Call("NewComponentDescriptor", Name + ".NewComponentDescriptor -> " + name) != AAX_SUCCESS)
      return nullptr;
    mHost.mComponents.push_back(std::make_unique<Component>(mHost, name));
    return mHost.mComponents.back().get();
  }
  AAX_Result AddComponent(AAX_IACFComponentDescriptor* component) override
  {
    auto* added = static_cast<Component*>(component);
    const AAX_Result result =
      mHost.Call("AddComponent", Name + ".AddComponent " + (added ? added->Record.Name : "none"));
    // The line is logged either way, but only an accepted, non-null component is added to
    // host.Components.
    if (result == AAX_SUCCESS && added)
      mHost.Components.push_back(added->Finished());
    return result;
  }
  AAX_Result AddName(const char* name) override { return mHost.Call("AddName", Name + ".AddName " + name); }
  AAX_Result AddCategory(uint32_t categoryBits) override
  {
    return mHost.Call("AddCategory", Name + ".AddCategory " + std::to_string(categoryBits));
  }
  AAX_Result AddProcPointer(AAX_ProcPtr proc, int32_t procID) override
  {
    const AAX_Result result =
      mHost.Call("AddProcPointer", Name + ".AddProcPointer " + std::to_string(procID) + (proc ? "" : " none"));
    // Keyed by procID; declaring the same ID again replaces the earlier pointer.
    if (result == AAX_SUCCESS)
      mHost.Procs[procID] = proc;
    return result;
  }

private:
  RecordingHost& mHost;

public:
  const std::string Name;
};

RecordingHost::RecordingHost() = default;
RecordingHost::~RecordingHost() = default;

std::vector<std::string> RecordingHost::Lines(const std::string& prefix) const
{
  std::vector<std::string> lines;
  for (const std::string& line : Log)
    if (line.rfind(prefix, 0) == 0)
      lines.push_back(line);
  return lines;
}

std::string RecordingHost::NewName(const std::string& kind)
{
  // The counters are per kind and start at 1: the first "map" is map1, the next map2, while
  // "effect" counts separately.
  return kind + std::to_string(++mCounts[kind]);
}

AAX_Result RecordingHost::Call(const std::string& operation, const std::string& line)
{
  // Logs before it decides the result, and checks throws before failures, so an operation
  // configured both ways throws.
  Log.push_back(line);
  if (auto thrown = mThrows.find(operation); thrown != mThrows.end())
  {
    if (thrown->second)
      throw std::runtime_error("host refused " + operation);
    throw 42;
  }
  auto failure = mFailures.find(operation);
  return failure == mFailures.end() ? AAX_SUCCESS : failure->second;
}

AAX_IACFHostServices* RecordingHost::HostServices()
{
  // With OfferServices false the module gets no services, so its assert reports and traces are
  // lost.
  return OfferServices ? this : nullptr;
}

AAX_IACFCollection* RecordingHost::NewCollection()
{
  // Does not go through Call, so FailOn and ThrowOn cannot affect it; only OfferCollection can.
  Log.push_back(OfferCollection ? "NewCollection" : "NewCollection -> none");
  return OfferCollection ? this : nullptr;
}

AAX_Result RecordingHost::HandleAssertFailure(const char* sourcePath, int32_t line, const char* condition, int32_t kind)
{
  Log.push_back(std::string("assert ") + sourcePath + ":" + std::to_string(line) + " " + condition + " kind " +
                std::to_string(kind));
  // Only records the report; the registration continues with whatever the module does next.
  return AAX_SUCCESS;
}

AAX_Result RecordingHost::Trace(const char* message)
{
  Log.push_back(std::string("trace ") + message);
  return AAX_SUCCESS;
}

AAX_IACFEffectDescriptor* RecordingHost::NewDescriptor()
{
  // The name is taken before the refusal check, so a refused descriptor still uses up effect1.
  const std::string name = NewName("effect");
  if (!OfferEffectDescriptor)
  {
    // Logged directly rather than through Call, so injected failures do not apply to this branch.
    Log.push_back("NewDescriptor -> none");
    return nullptr;
  }
  if (Call("NewDescriptor", "NewDescriptor -> " + name) != AAX_SUCCESS)
    return nullptr;
  mEffects.push_back(std::make_unique<Effect>(*this, name));
  return mEffects.back().get();
}

AAX_Result RecordingHost::AddEffect(const char* effectID, AAX_IACFEffectDescriptor* effect)
{
  auto* added = static_cast<Effect*>(effect);
  // The host is expected to have made the descriptor; a null one is logged as "none".
  return Call("AddEffect", std::string("AddEffect ") + effectID + " " + (added ? added->Name : "none"));
}

AAX_Result RecordingHost::SetManufacturerName(const char* name)
{
  return Call("SetManufacturerName", std::string("SetManufacturerName ") + name);
}

AAX_Result RecordingHost::AddPackageName(const char* name)
{
  return Call("AddPackageName", std::string("AddPackageName ") + name);
}

AAX_Result RecordingHost::SetPackageVersion(uint32_t version)
{
  // Logged in hex, e.g. 131072 appears as "SetPackageVersion 0x20000".
  return Call("SetPackageVersion", "SetPackageVersion " + Hex(version));
}

} // namespace aaxhost
