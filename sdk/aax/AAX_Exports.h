// The module's exports, which the library implements, and the registration routine behind
// ACFRegisterPlugin. Hosts find the exports by these names; each is a C function:
//   ACFStartup(host)                      installs the host's assertion and trace services
//   ACFRegisterPlugin(host, &definition)  describes the module's effects into a new collection of
//                                         the host; on success hands that collection back
//   ACFRegisterComponent(host, i, &out)   no further components here: null, AAX_ERROR_NULL_OBJECT
//   ACFGetClassFactory(host, id, &out)    no class factories here: null, AAX_ERROR_NULL_OBJECT
//   ACFCanUnloadNow(host)                 0 when no object made by the module is alive, else 1
//   ACFShutdown(host)                     removes the services
//   ACFGetSDKVersion(&version)            the library's version
// No exception leaves any of them. All run on the host's main thread.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_IACFInterfaces.h"

class AAX_VCollection;

#ifdef _WIN32
#define AAX_EXPORT extern "C" __declspec(dllexport)
#else
#define AAX_EXPORT extern "C" __attribute__((visibility("default")))
#endif

AAX_EXPORT AAX_Result ACFRegisterPlugin(AAX_IACFHost* host, AAX_IACFCollection** outDefinition);
AAX_EXPORT AAX_Result ACFRegisterComponent(AAX_IACFHost* host, uint32_t index, void** outComponent);
AAX_EXPORT AAX_Result ACFGetClassFactory(AAX_IACFHost* host, uint32_t classID, void** outFactory);
AAX_EXPORT AAX_Result ACFCanUnloadNow(AAX_IACFHost* host);
AAX_EXPORT AAX_Result ACFStartup(AAX_IACFHost* host);
AAX_EXPORT AAX_Result ACFShutdown(AAX_IACFHost* host);
AAX_EXPORT AAX_Result ACFGetSDKVersion(uint64_t* outVersion);

// The same signatures as function-pointer types, for hosts that look the exports up.
using ACFRegisterPluginProc = AAX_Result (*)(AAX_IACFHost*, AAX_IACFCollection**);
using ACFRegisterComponentProc = AAX_Result (*)(AAX_IACFHost*, uint32_t, void**);
using ACFGetClassFactoryProc = AAX_Result (*)(AAX_IACFHost*, uint32_t, void**);
using ACFHostProc = AAX_Result (*)(AAX_IACFHost*);
using ACFGetSDKVersionProc = AAX_Result (*)(uint64_t*);

// The registration routine: wraps the host's new collection, calls DescribeAaxEffects and turns
// every failure, raised or returned, into a result code with a trace.
AAX_Result AAXRegisterPlugin(AAX_IACFHost* host, AAX_IACFCollection** outDefinition);

// The module's description function, which the module supplies.
AAX_Result DescribeAaxEffects(AAX_VCollection* collection);
