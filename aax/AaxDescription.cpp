// Pelmor's AAX description. Every value comes from the plug-in's configuration record except
// the type identifiers and the effect identifier, which belong to the AAX description alone.
#include "AaxDescription.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "AAX_Exports.h"
#include "AAX_Services.h"
#include "PelmorConfig.h"
#include "aax/AAX_CIPlugParameters.h"

namespace
{

// Built at compile time, so every use below reads the same configuration record with no start-up
// work.
constexpr iplug::PluginConfig kConfig = MakePelmorConfig();

// Type identifiers, one per described configuration, in order.
constexpr AAX_CTypeID kNativeTypeIDs[] = {static_cast<AAX_CTypeID>(iplug::FourCharCode("IEF1")),
                                          static_cast<AAX_CTypeID>(iplug::FourCharCode("IEF2"))};
// The AudioSuite identifier at each index goes with the native identifier at the same index; both
// come from one index into the two tables.
constexpr AAX_CTypeID kAudioSuiteTypeIDs[] = {static_cast<AAX_CTypeID>(iplug::FourCharCode("IEA1")),
                                              static_cast<AAX_CTypeID>(iplug::FourCharCode("IEA2"))};
// This count caps how many configurations get a component, and the assertion below keeps every
// index under it valid for both tables.
constexpr int kNumTypeIDs = static_cast<int>(std::size(kNativeTypeIDs));
static_assert(std::size(kAudioSuiteTypeIDs) == std::size(kNativeTypeIDs));

// Lines of the description's reports.
constexpr int32_t kComponentReportLine = 236;
constexpr int32_t kSideChainComponentReportLine = 198;
constexpr int32_t kEffectReportLine = 251;

// Longest auxiliary stem name, in characters.
constexpr int kMaxStemNameLength = 32;

// Logs the failed result with the given report line and the source path, without stopping the
// description.
void Report(int32_t line)
{
  AAX::ReportAssertion(kAaxDescribeSourcePath, line, "err == AAX_SUCCESS", AAX_eAssertFlags_Log);
}

// The names of a name text: the pieces before each "\n", up to the first empty one.
std::vector<std::string> SplitNames(const std::string& text)
{
  // Pieces are cut at each '\n'. For example, "Pelmor\nPlm\n" gives "Pelmor" and "Plm" and stops
  // at the empty piece after the last newline, and "A\nB" gives "A" and "B". An empty text gives
  // no names.
  std::vector<std::string> names;
  size_t pos = 0;
  while (true)
  {
    // When no newline is left, find returns npos; min turns that into the text's end, so the last
    // piece runs to the end.
    const size_t end = std::min(text.find('\n', pos), text.size());
    if (end == pos)
      break;
    names.push_back(text.substr(pos, end - pos));
    if (end == text.size())
      break;
    pos = end + 1;
  }
  return names;
}

// typeIdx must be below kNumTypeIDs. The side-chain flag is set after FillAaxSetup because that
// routine leaves it at its default.
AAX_Result DescribeComponentFor(AAX_VEffectDescriptor* effect, const iplug::IOConfig& config, int typeIdx,
                                bool sideChain)
{
  iplug::AaxSetupRecord record;
  FillAaxSetup(config, kNativeTypeIDs[typeIdx], kAudioSuiteTypeIDs[typeIdx], record);
  record.mWantsSideChain = sideChain;
  return iplug::AAX_CIPlugParameters::DescribeComponent(effect, record);
}

} // namespace

uint32_t AaxStemFormatFor(const iplug::IOConfig& config, iplug::ERoute direction, int32_t busIdx)
{
  // The format depends only on the bus's channel count; for example, 6 channels give 5.1. Counts
  // with no case, such as 0 or 11 to 15, give AAX_eStemFormat_None.
  switch (config.NChansOnBus(direction, busIdx))
  {
    case 1: return AAX_eStemFormat_Mono;
    case 2: return AAX_eStemFormat_Stereo;
    case 3: return AAX_eStemFormat_LCR;
    case 4: return AAX_eStemFormat_Ambi_1_ACN;
    case 5: return AAX_eStemFormat_5_0;
    case 6: return AAX_eStemFormat_5_1;
    case 7: return AAX_eStemFormat_7_0_DTS;
    case 8: return AAX_eStemFormat_7_1_DTS;
    case 9: return AAX_eStemFormat_7_0_2;
    case 10: return AAX_eStemFormat_7_1_2;
    case 16: return AAX_eStemFormat_Ambi_3_ACN;
    default: return AAX_eStemFormat_None;
  }
}

void FillAaxSetup(const iplug::IOConfig& config, AAX_CTypeID nativeID, AAX_CTypeID audioSuiteID,
                  iplug::AaxSetupRecord& record)
{
  record.mInputStemFormat = AaxStemFormatFor(config, iplug::kInput, 0);
  record.mOutputStemFormat = AaxStemFormatFor(config, iplug::kOutput, 0);
  // Every output bus after the main one counts as an auxiliary stem, so 3 output buses give 2 of
  // them.
  record.mNumAuxOutputStems = config.NBuses(iplug::kOutput) - 1;
  // The record has room for kMaxAuxOutputStems stems.
  const int auxStems = std::min(record.mNumAuxOutputStems, iplug::kMaxAuxOutputStems);
  for (int s = 0; s < auxStems; ++s)
  {
    record.mAuxOutputStemFormats[static_cast<size_t>(s)] = AaxStemFormatFor(config, iplug::kOutput, s + 1);
    char name[kMaxStemNameLength + 1];
    // Stems are numbered from 2 because the main output is 1: s = 0 gives "Output 2". snprintf
    // truncates anything past kMaxStemNameLength.
    std::snprintf(name, sizeof name, "Output %i", s + 2);
    record.mAuxOutputStemNames[static_cast<size_t>(s)] = name;
  }
  record.mManufacturerID = static_cast<AAX_CTypeID>(kConfig.MakerCode);
  record.mProductID = static_cast<AAX_CTypeID>(kConfig.PluginCode);
  record.mPluginID = nativeID;
  record.mAudioSuiteID = audioSuiteID;
  record.mCanBypass = true;
  record.mNeedsInputMIDI = false;
  record.mInputMIDINodeName = "Pelmor Midi";
  record.mInputMIDIChannelMask = 1;
  record.mNeedsOutputMIDI = false;
  record.mOutputMIDINodeName = "Pelmor Midi";
  record.mOutputMIDIChannelMask = 1;
  record.mNeedsTransport = true;
  record.mProperty56Value = 0;
}

AAX_Result DescribeAaxEffects(AAX_VCollection* collection, const char* nameText, const char* channelText)
{
  // A null collection or a failed NewDescriptor returns before anything is added.
  AAX_VEffectDescriptor* effect = collection ? collection->NewDescriptor() : nullptr;
  if (!effect)
    return AAX_ERROR_NULL_OBJECT;

  AAX_Result err = AAX_SUCCESS;
  // A null name text is read as empty, so it gives no names. Each name goes to both the effect and
  // the package.
  for (const std::string& name : SplitNames(nameText ? nameText : ""))
  {
    err |= effect->AddName(name.c_str());
    collection->AddPackageName(name.c_str());
  }
  err |= effect->AddCategory(AAX_ePlugInCategory_EQ);

  std::vector<iplug::IOConfig> configs;
  int maxNInputChans = 0, maxNOutputChans = 0, maxNInputBuses = 0, maxNOutputBuses = 0;
  // The returned count and the filled maxima both come from parsing the channel text; the maxima
  // choose the branch below.
  const int nConfigs = iplug::IPluginBase::ParseChannelIO(channelText, configs, maxNInputChans, maxNOutputChans,
                                                          maxNInputBuses, maxNOutputBuses);

  // Only as many configurations are described as there are type identifiers.
  if (maxNInputBuses <= 1)
  {
    // With at most one input bus, configurations are described in order, and those past the last
    // type identifier are left out.
    for (int i = 0; i < nConfigs && i < kNumTypeIDs; ++i)
    {
      err |= DescribeComponentFor(effect, configs[static_cast<size_t>(i)], i, false);
      // err keeps every failure's bits, so once one component fails, each later check reports
      // again.
      if (err != AAX_SUCCESS)
        Report(kComponentReportLine);
    }
  }
  else
  {
    // With several input buses, only configurations with exactly one input bus are described, as
    // side-chain components, and they take identifiers in turn. For example, input-bus counts 2,
    // 1, 1, 1 describe the second and third with identifiers 0 and 1 and stop at the fourth.
    int described = 0;
    for (const iplug::IOConfig& config : configs)
    {
      if (config.NBuses(iplug::kInput) != 1)
        continue;
      if (described == kNumTypeIDs)
        break;
      err |= DescribeComponentFor(effect, config, described, true);
      if (err != AAX_SUCCESS)
        Report(kSideChainComponentReportLine);
      ++described;
    }
  }

  // These identifiers match AaxProcID, which the host uses to find each creation procedure.
  err |= effect->AddProcPointer(reinterpret_cast<AAX_ProcPtr>(&CreateAaxParameters), kAaxProcCreateParameters);
  err |= effect->AddProcPointer(reinterpret_cast<AAX_ProcPtr>(&CreateAaxEditor), kAaxProcCreateEditor);

  if (err != AAX_SUCCESS)
    Report(kEffectReportLine);
  else
  {
    // The effect is added only when every earlier step succeeded, and err then holds AddEffect's
    // own result.
    err = collection->AddEffect(kAaxEffectID, effect);
    if (err != AAX_SUCCESS)
      Report(kEffectReportLine);
  }
  // The maker name and package version are set whether or not the effect was added.
  collection->SetManufacturerName(kConfig.MakerName);
  collection->SetPackageVersion(static_cast<uint32_t>(kConfig.VendorVersion));
  return err;
}

// Describes the plug-in itself, from the configuration record's name and channel texts.
AAX_Result DescribeAaxEffects(AAX_VCollection* collection)
{
  return DescribeAaxEffects(collection, kConfig.PluginName, kConfig.ChannelIO);
}
