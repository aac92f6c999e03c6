// Resources carried inside the plug-in module: the film strips and the font, found by type and
// name. Names are stored the way a resource script writes a quoted name, with a double quote as
// first and last character ("BG@2X.PNG"); the lookup compares the characters between the quotes
// without regard to case. On Linux the module's resources are a table compiled into it,
// generated at build time from the image files and the font; on Windows they are the
// module's own resources, compiled from a generated resource script.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "IPlugPlatform.h"

namespace iplug::igraphics
{
struct ModuleResource
{
  const char* mType;         // "PNG", "TTF"
  const char* mName;         // stored with its quotes, e.g. "\"BG@2X.PNG\""
  const std::uint8_t* mData;
  std::size_t mSize;         // bytes
};

// True when `stored` is a quoted name whose text between the quotes equals `wanted`, ignoring
// the case of ASCII letters. An unquoted stored name never matches.
bool ResourceNameMatches(const char* stored, const char* wanted);

// The bytes of a resource of this type and name in the given module; empty when the module
// has none. A null module handle finds nothing: resources come only from the plug-in module,
// never from the program that hosts it.
std::span<const std::uint8_t> FindModuleResource(HINSTANCE module, const char* type, const char* name);

// The resource table linked into this module, generated at build time from the plug-in's
// images and font. Declared weak: code of the framework that is linked without a plug-in
// (its own tests) has no table and finds nothing.
#ifndef _WIN32
__attribute__((weak, visibility("hidden"))) std::span<const ModuleResource> ModuleResources();
#endif
} // namespace iplug::igraphics
