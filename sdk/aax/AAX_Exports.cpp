// The module exports and the registration routine AAXRegisterPlugin.
#include "AAX_Exports.h"

#include <exception>

#include "AAX_Exception.h"
#include "AAX_Services.h"
#include "AAX_VCollection.h"
#include "CACFUnknown.h"

AAX_Result AAXRegisterPlugin(AAX_IACFHost* host, AAX_IACFCollection** outDefinition) {
  // Cleared first, so every failure path leaves the caller with null.
  if (outDefinition) *outDefinition = nullptr;
  try {
    // A null host gives a null collection, which is wrapped anyway; DescribeAaxEffects then meets
    // whatever the wrapper does with it.
    AAX_IACFCollection* hostCollection = host ? host->NewCollection() : nullptr;
    AAX_VCollection collection(hostCollection);
    const AAX_Result described = DescribeAaxEffects(&collection);
    // A returned failure is raised so that it is traced and answered by the same handler as a
    // raised one.
    if (described != AAX_SUCCESS) throw AAX::Exception::ResultError(described);
    // The collection is handed back only after a successful description.
    if (outDefinition) *outDefinition = hostCollection;
    return AAX_SUCCESS;
  } catch (const AAX::Exception::ResultError& error) {
    AAX::Trace("AAXRegisterPlugin exception caught: %s", error.What().c_str());
    return error.Result();
  } catch (const AAX::Exception::Any& error) {
    AAX::Trace("AAXRegisterPlugin exception caught: %s", error.What().c_str());
  } catch (const std::exception& error) {
    AAX::Trace("AAXRegisterPlugin exception caught: %s", error.what());
  } catch (...) {
    AAX::Trace("AAXRegisterPlugin exception caught: unknown");
  }
  return AAX_ERROR_UNKNOWN_EXCEPTION;
}

AAX_Result ACFRegisterPlugin(AAX_IACFHost* host, AAX_IACFCollection** outDefinition) {
  return AAXRegisterPlugin(host, outDefinition);
}

AAX_Result ACFRegisterComponent(AAX_IACFHost*, uint32_t, void** outComponent) {
  if (outComponent) *outComponent = nullptr;
  return AAX_ERROR_NULL_OBJECT;
}

AAX_Result ACFGetClassFactory(AAX_IACFHost*, uint32_t, void** outFactory) {
  if (outFactory) *outFactory = nullptr;
  return AAX_ERROR_NULL_OBJECT;
}

// Returns 0, allowing unload, only while no CACFUnknown-based object is alive.
AAX_Result ACFCanUnloadNow(AAX_IACFHost*) { return CACFUnknown::ActiveObjects() == 0 ? 0 : 1; }

AAX_Result ACFStartup(AAX_IACFHost* host) {
  // A null host, or a host without services, installs null.
  AAX::SetHostServices(host ? host->HostServices() : nullptr);
  return AAX_SUCCESS;
}

AAX_Result ACFShutdown(AAX_IACFHost*) {
  AAX::SetHostServices(nullptr);
  return AAX_SUCCESS;
}

AAX_Result ACFGetSDKVersion(uint64_t* outVersion) {
  // A null pointer reports AAX_ERROR_NULL_OBJECT instead of writing the library's version
  // constant.
  if (!outVersion) return AAX_ERROR_NULL_OBJECT;
  *outVersion = AAX_kStandInSDKVersion;
  return AAX_SUCCESS;
}
