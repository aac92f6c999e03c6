// Lookup among the module's own resources by type and quoted name.
#include "IGraphicsResources.h"

#include <cstring>

namespace iplug::igraphics
{
// Folds only the ASCII letters a to z; every other byte, non-ASCII ones included, is compared
// unchanged.
static char AsciiUpper(char c)
{
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

static bool EqualNoCase(const char* a, const char* b, std::size_t n)
{
  for (std::size_t i = 0; i < n; ++i)
    if (AsciiUpper(a[i]) != AsciiUpper(b[i]))
      return false;
  return true;
}

bool ResourceNameMatches(const char* stored, const char* wanted)
{
  if (stored == nullptr || wanted == nullptr)
    return false;
  const std::size_t storedLength = std::strlen(stored);
  if (storedLength < 2 || stored[0] != '"' || stored[storedLength - 1] != '"')
    return false;
  const std::size_t inner = storedLength - 2;
  return std::strlen(wanted) == inner && EqualNoCase(stored + 1, wanted, inner);
}

#ifndef _WIN32
std::span<const std::uint8_t> FindModuleResource(HINSTANCE module, const char* type, const char* name)
{
  // The weak table function is null when no table was linked, so the lookup finds nothing instead
  // of calling it.
  if (module == nullptr || type == nullptr || name == nullptr || ModuleResources == nullptr)
    return {};
  const std::size_t typeLength = std::strlen(type);
  // The first entry in table order that matches both type and name wins.
  for (const ModuleResource& r : ModuleResources())
    if (std::strlen(r.mType) == typeLength && EqualNoCase(r.mType, type, typeLength) && ResourceNameMatches(r.mName, name))
      return {r.mData, r.mSize};
  return {};
}
#endif
} // namespace iplug::igraphics
