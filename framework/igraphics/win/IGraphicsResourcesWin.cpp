// The Windows form of the module resource lookup: the module's resources of the asked type
// are enumerated (EnumResourceNames) and the first whose stored name, between its double
// quotes, equals the asked name ignoring case is returned. Resource data stays mapped while
// the module is loaded, so the span outlives the lookup.
#include "IGraphicsResources.h"

namespace iplug::igraphics
{
namespace
{
struct Search
{
  const char* mWanted;
  std::span<const std::uint8_t> mFound;
};

BOOL CALLBACK MatchName(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR param)
{
  auto& search = *reinterpret_cast<Search*>(param);
  if (IS_INTRESOURCE(name) || !ResourceNameMatches(name, search.mWanted))
    return TRUE;
  if (HRSRC info = FindResourceA(module, name, type))
    if (HGLOBAL handle = LoadResource(module, info))
      if (const void* data = LockResource(handle))
        search.mFound = {static_cast<const std::uint8_t*>(data), SizeofResource(module, info)};
  return FALSE;
}
} // namespace

std::span<const std::uint8_t> FindModuleResource(HINSTANCE module, const char* type, const char* name)
{
  if (module == nullptr || type == nullptr || name == nullptr)
    return {};
  Search search{name, {}};
  EnumResourceNamesA(module, type, &MatchName, reinterpret_cast<LONG_PTR>(&search));
  return search.mFound;
}
} // namespace iplug::igraphics
