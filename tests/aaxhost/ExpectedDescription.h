// The host-visible description of Pelmor's AAX effect, as the recording host logs it.
#pragma once

#include <string>
#include <vector>

#include "RecordingHost.h"

namespace aaxhost
{

inline constexpr const char* kDescribePath = "iplug/AAX/IPlugAAX_Describe";
inline constexpr const char* kParametersPath = "iplug/AAX/IPlugAAX_Parameters";

// The lines of one component of Pelmor ("component<n>" with "map<n>"), as DescribeComponent
// sends them: placeholders, transport node, audio fields, private data, state port, then the
// properties 56, 51, 52, 60, 300, 306, 11, 12, 13, 14.
inline std::vector<std::string> PelmorComponentLines(int n, uint32_t stemFormat, uint32_t nativeID,
                                                     uint32_t audioSuiteID, const std::string& effect = "effect1")
{
  const std::string c = "component" + std::to_string(n);
  const std::string m = "map" + std::to_string(n);
  std::vector<std::string> lines = {effect + ".NewComponentDescriptor -> " + c, c + ".AddPrivateData 6 4 0",
                                    c + ".AddPrivateData 4 4 0", c + ".AddPrivateData 5 4 0",
                                    c + ".AddMIDINode 7 3 Transport 0xffff"};
  for (int field = 8; field <= 22; ++field)
    lines.push_back(c + ".AddPrivateData " + std::to_string(field) + " 4 0");
  const std::vector<std::string> rest = {
    c + ".AddAudioIn 0",
    c + ".AddAudioOut 1",
    c + ".AddAudioBufferLength 2",
    c + ".AddClock 3",
    c + ".AddPrivateData 24 4 0",
    c + ".AddPrivateData 23 8 0",
    c + ".AddDataInPort 25 8 1",
    c + ".NewPropertyMap -> " + m,
    m + ".AddProperty 56 0x0",
    m + ".AddProperty 51 " + Hex(stemFormat),
    m + ".AddProperty 52 " + Hex(stemFormat),
    m + ".AddProperty 60 0x1",
    m + ".AddProperty 300 0x1",
    m + ".AddProperty 306 0x1",
    m + ".AddProperty 11 " + Hex(FourCC("Tarq")),
    m + ".AddProperty 12 " + Hex(FourCC("Pmr1")),
    m + ".AddProperty 13 " + Hex(nativeID),
    m + ".AddProperty 14 " + Hex(audioSuiteID),
    c + ".AddProcessProc_Native proc " + m + " none none",
    effect + ".AddComponent " + c};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

// The whole registration of Pelmor with "1-1 2-2": one effect, mono then stereo component.
inline std::vector<std::string> PelmorRegistrationLines()
{
  std::vector<std::string> lines = {"NewCollection", "NewDescriptor -> effect1", "effect1.AddName Pelmor",
                                    "AddPackageName Pelmor", "effect1.AddCategory 1"};
  for (const auto& component : {PelmorComponentLines(1, 0x1, FourCC("IEF1"), FourCC("IEA1")),
                                PelmorComponentLines(2, 0x10002, FourCC("IEF2"), FourCC("IEA2"))})
    lines.insert(lines.end(), component.begin(), component.end());
  const std::vector<std::string> rest = {"effect1.AddProcPointer 0", "effect1.AddProcPointer 1",
                                         "AddEffect com.tarnquill.aax.pelmor effect1", "SetManufacturerName Tarnquill",
                                         "SetPackageVersion 0x20000"};
  lines.insert(lines.end(), rest.begin(), rest.end());
  return lines;
}

} // namespace aaxhost
