// The built Windows modules as a Windows loader sees them (run under Wine): the exports by
// undecorated name, the DLLs they import (system DLLs only: the runtime is linked in), the
// editor's resources with their quoted names and exact bytes, the framework's lookup of
// them, InitDll/ExitDll counting, and the scale for a DPI.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "PelmorEditor.h"
#include "igraphics/IGraphicsResources.h"

namespace
{
// One parameter for the suite: the name shown in test names, the path of the built module, and the
// exact set of names its export table must hold.
struct ModuleCase
{
  const char* Name;
  const char* Path;
  std::set<std::string> Exports;
};

// Each entry runs every TEST_P once. Exports is compared for equality, so an extra export fails
// the test just as a missing one does.
const ModuleCase kModules[] = {
  {"VST3", PELMOR_VST3_MODULE, {"ExitDll", "GetPluginFactory", "InitDll"}},
  {"AAX",
   PELMOR_AAX_MODULE,
   {"ACFCanUnloadNow", "ACFGetClassFactory", "ACFGetSDKVersion", "ACFRegisterComponent", "ACFRegisterPlugin",
    "ACFShutdown", "ACFStartup"}},
};

// gtest calls this to print the parameter in failure messages. Printing only Name keeps the export
// set out of them.
void PrintTo(const ModuleCase& c, std::ostream* os)
{
  *os << c.Name;
}

// The DLLs a module may import: every one ships with Windows.
const std::set<std::string> kSystemDlls = {"KERNEL32.DLL", "USER32.DLL", "GDI32.DLL", "OPENGL32.DLL", "MSVCRT.DLL"};

// Each char is cast to unsigned char before std::toupper, because a negative char value is
// undefined there. For example, "kernel32.dll" becomes "KERNEL32.DLL".
std::string Upper(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// A file that cannot be opened gives an empty vector rather than an error, so the byte comparison
// in the resource test fails instead.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A module loaded for one test.
class LoadedModule
{
public:
  // mModule is null when LoadLibraryA fails. Every test checks Handle() before calling the header
  // readers, which dereference it.
  explicit LoadedModule(const char* path) : mModule(LoadLibraryA(path)) {}
  ~LoadedModule()
  {
    if (mModule != nullptr)
      FreeLibrary(mModule);
  }
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  HMODULE Handle() const { return mModule; }

  // The loaded base is the DOS header, and e_lfanew is the offset from it to the NT headers. These
  // are read with the 64-bit layout, so the image must be 64-bit.
  const IMAGE_DATA_DIRECTORY& Directory(int index) const
  {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(mModule);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS64*>(Base() + dos->e_lfanew);
    return nt->OptionalHeader.DataDirectory[index];
  }
  // Once the module is loaded, an RVA is an offset from its base, so base plus rva addresses the
  // data directly.
  const char* At(DWORD rva) const { return reinterpret_cast<const char*>(Base() + rva); }

  // Only exports that have names are read; ordinal-only exports never appear in the result.
  std::set<std::string> ExportNames() const
  {
    std::set<std::string> names;
    const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    // A module without an export directory gives an empty set instead of reading from RVA 0.
    if (dir.Size == 0)
      return names;
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(At(dir.VirtualAddress));
    const auto* nameRvas = reinterpret_cast<const DWORD*>(At(exports->AddressOfNames));
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
      names.insert(At(nameRvas[i]));
    return names;
  }

  std::vector<std::string> ImportedDlls() const
  {
    std::vector<std::string> dlls;
    const IMAGE_DATA_DIRECTORY& dir = Directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    // The descriptor array ends at the entry whose Name is 0. The Size check keeps a module with
    // no imports from walking from its base.
    for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(At(dir.VirtualAddress));
         dir.Size != 0 && entry->Name != 0; ++entry)
      dlls.push_back(At(entry->Name));
    return dlls;
  }

private:
  const std::uint8_t* Base() const { return reinterpret_cast<const std::uint8_t*>(mModule); }
  HMODULE mModule;
};

// Integer resource IDs are skipped, since only string names are compared. Returning TRUE continues
// the enumeration, and the last argument carries the set's address.
BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR names)
{
  if (!IS_INTRESOURCE(name))
    reinterpret_cast<std::set<std::string>*>(names)->insert(name);
  return TRUE;
}

// When the module has no resources of this type, the enumeration adds nothing and the set stays
// empty.
std::set<std::string> ResourceNames(HMODULE module, const char* type)
{
  std::set<std::string> names;
  EnumResourceNamesA(module, type, &CollectName, reinterpret_cast<LONG_PTR>(&names));
  return names;
}

// A resource that is not found gives an empty vector, which the tests treat as missing.
std::vector<std::uint8_t> ResourceBytes(HMODULE module, const char* type, const char* name)
{
  HRSRC info = FindResourceA(module, name, type);
  if (info == nullptr)
    return {};
  const auto* data = static_cast<const std::uint8_t*>(LockResource(LoadResource(module, info)));
  return {data, data + SizeofResource(module, info)};
}

// The nine editor resources: stored name (with its quotes) and the file it was made from.
std::map<std::pair<std::string, std::string>, std::string> ExpectedResources()
{
  std::map<std::pair<std::string, std::string>, std::string> expected;
  for (const char* image : {"BG", "LHG", "MG", "OUT", "LF", "MF", "HF", "SW"})
    expected[{"PNG", "\"" + std::string(image) + "@2X.PNG\""}] =
      std::string(PELMOR_RESOURCE_DIR) + "/" + image + "@2x.png";
  expected[{"TTF", "\"ROBOTO-REGULAR.TTF\""}] = PELMOR_ROBOTO_FONT;
  return expected;
}

class ModuleImageTest : public ::testing::TestWithParam<ModuleCase>
{
};

TEST_P(ModuleImageTest, ExportsOnlyItsEntryPointsByUndecoratedName)
{
  LoadedModule module(GetParam().Path);
  ASSERT_NE(module.Handle(), nullptr) << GetParam().Path;
  // The whole export set must match first; then GetProcAddress must resolve each expected entry by
  // its plain name.
  EXPECT_EQ(module.ExportNames(), GetParam().Exports);
  for (const std::string& name : GetParam().Exports)
    EXPECT_NE(GetProcAddress(module.Handle(), name.c_str()), nullptr) << name;
}

TEST_P(ModuleImageTest, ImportsOnlySystemDlls)
{
  LoadedModule module(GetParam().Path);
  ASSERT_NE(module.Handle(), nullptr);
  const std::vector<std::string> dlls = module.ImportedDlls();
  // An empty import list fails here, because the loop below would otherwise pass without checking
  // anything.
  EXPECT_FALSE(dlls.empty());
  for (const std::string& dll : dlls)
    EXPECT_TRUE(kSystemDlls.count(Upper(dll)) == 1) << dll << " is not a system DLL";
}

TEST_P(ModuleImageTest, CarriesTheNineResourcesUnderQuotedNames)
{
  LoadedModule module(GetParam().Path);
  ASSERT_NE(module.Handle(), nullptr);
  const auto expected = ExpectedResources();
  std::set<std::string> pngs;
  std::set<std::string> fonts;
  for (const auto& [key, file] : expected)
    (key.first == "PNG" ? pngs : fonts).insert(key.second);
  EXPECT_EQ(ResourceNames(module.Handle(), "PNG"), pngs);
  EXPECT_EQ(ResourceNames(module.Handle(), "TTF"), fonts);
  for (const auto& [key, file] : expected)
  {
    const std::vector<std::uint8_t> bytes = ResourceBytes(module.Handle(), key.first.c_str(), key.second.c_str());
    EXPECT_FALSE(bytes.empty()) << key.second;
    // The resource must hold exactly the bytes of the file it was made from.
    EXPECT_TRUE(bytes == ReadFile(file)) << key.second << " differs from " << file;
  }
}

struct LookupCase
{
  const char* Type;
  const char* Name;
  bool Found;
};

TEST_P(ModuleImageTest, LookupComparesBetweenTheQuotesIgnoringCase)
{
  LoadedModule module(GetParam().Path);
  ASSERT_NE(module.Handle(), nullptr);
  const LookupCase cases[] = {
    {"PNG", "BG@2x.png", true},            // the name the framework forms at scale 2
    {"PNG", "bg@2X.PNG", true},
    {"PNG", "SW@2x.png", true},
    {"TTF", "Roboto-Regular.ttf", true},
    {"PNG", "BG.png", false},              // no scale-1 variant is carried
    {"PNG", "\"BG@2X.PNG\"", false},       // the quotes are not part of the name
    {"TTF", "BG@2x.png", false},           // wrong type
    {"PNG", "BG@2x.pn", false},
  };
  for (const LookupCase& c : cases)
  {
    const auto data = iplug::igraphics::FindModuleResource(module.Handle(), c.Type, c.Name);
    EXPECT_EQ(!data.empty(), c.Found) << c.Type << " " << c.Name;
    if (c.Found)
    {
      EXPECT_EQ(data.size(), ResourceBytes(module.Handle(), c.Type, ("\"" + Upper(c.Name) + "\"").c_str()).size());
    }
  }
  // A null module handle finds nothing.
  EXPECT_TRUE(iplug::igraphics::FindModuleResource(nullptr, "PNG", "BG@2x.png").empty());
}

INSTANTIATE_TEST_SUITE_P(Modules, ModuleImageTest, ::testing::ValuesIn(kModules),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(Vst3ModuleEntryTest, InitDllAndExitDllAreCounted)
{
  LoadedModule module(PELMOR_VST3_MODULE);
  ASSERT_NE(module.Handle(), nullptr);
  // The cast goes through a generic function pointer before reaching the bool() signature.
  auto initDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(module.Handle(), "InitDll")));
  auto exitDll = reinterpret_cast<bool (*)()>(reinterpret_cast<void (*)()>(GetProcAddress(module.Handle(), "ExitDll")));
  ASSERT_NE(initDll, nullptr);
  ASSERT_NE(exitDll, nullptr);
  // Every exit counts: one exit more than entries takes the count below 0 and answers false,
  // and the next entry only brings it back to 0.
  const bool expected[] = {true, true, false, true, false};
  // The calls run left to right in the braced list. The count goes 0→1 (true), 1→0 (true), 0→-1
  // (false), -1→0 (true), 0→-1 (false).
  const bool results[] = {initDll(), exitDll(), exitDll(), initDll(), exitDll()};
  EXPECT_TRUE(std::equal(std::begin(results), std::end(results), std::begin(expected)));
}

TEST(ScaleForDpiTest, NinetySixIsExactlyOneAndZeroIsOne)
{
  // Each scale is the DPI divided by 96, for example 120/96 = 1.25. These values are exact in
  // float, so EXPECT_EQ can compare them exactly; a DPI of 0 must give 1.
  const std::pair<unsigned, float> cases[] = {{96, 1.f}, {120, 1.25f}, {144, 1.5f}, {192, 2.f}, {72, 0.75f}, {0, 1.f}};
  for (const auto& [dpi, scale] : cases)
    EXPECT_EQ(ScaleForDpi(dpi), scale) << dpi;
}
} // namespace
