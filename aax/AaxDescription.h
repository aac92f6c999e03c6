// Pelmor's AAX description: one effect with one processing component per channel
// configuration, its type identifiers, creation procedures, effect identifier, maker name and
// package version; and the two creation procedures the host calls per instance.
#pragma once

#include <cstdint>

#include "AAX.h"
#include "AAX_CEffectGUI.h"
#include "AAX_IEffectParameters.h"
#include "AAX_VCollection.h"
#include "aax/AaxSetupRecord.h"
#include "IPluginBase.h"

// Reverse-domain identifier of the effect.
inline constexpr const char* kAaxEffectID = "com.tarnquill.aax.pelmor";

// Procedure identifiers of the two creation procedures.
enum AaxProcID : int32_t
{
  kAaxProcCreateParameters = 0,
  kAaxProcCreateEditor = 1
};

// Source path that the description's reports carry.
inline constexpr const char* kAaxDescribeSourcePath = "iplug/AAX/IPlugAAX_Describe";

// Describes the effect from a name text (names separated by "\n") and a channel text. The
// module describes itself with the plug-in's name and channel configurations (the
// one-argument DescribeAaxEffects of the library); other texts are for checks.
// Registration thread.
AAX_Result DescribeAaxEffects(AAX_VCollection* collection, const char* nameText, const char* channelText);

// Fills a record for one configuration (stem formats, auxiliary stems, identifiers, bypass,
// MIDI and transport); every other field keeps its default.
void FillAaxSetup(const iplug::IOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                  iplug::AaxSetupRecord& record);

// The stem format of a bus of the configuration; AAX_eStemFormat_None for a channel count the
// library has no format for, or a bus that does not exist.
uint32_t AaxStemFormatFor(const iplug::IOConfig& config, iplug::ERoute direction, int32_t busIdx);

// Creation procedure 0 (host's main thread): a new instance's parameter object, or null.
AAX_IEffectParameters* CreateAaxParameters();
// Creation procedure 1 (host's main thread): a new editor object, or null.
AAX_IEffectGUI* CreateAaxEditor();

#ifdef _WIN32
#include "IPlugPlatform.h"
// The body of the module's DLL entry point, for every reason (loader thread): stores the module
// instance handle in gModuleInstance and returns TRUE.
BOOL WINAPI DllEntry(HINSTANCE instance, DWORD reason, LPVOID reserved);
#endif
