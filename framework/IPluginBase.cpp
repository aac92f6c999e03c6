// Configuration kept by the framework, channel-configuration parsing and the
// default state hooks.
#include "IPluginBase.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace iplug
{
namespace
{

// A null name becomes empty, and a longer one is cut to its first kMaxPlugNameLength bytes, which
// is the limit the identity getters state.
std::string KeepName(const char* name)
{
  std::string text = name ? name : "";
  if (text.size() > static_cast<size_t>(kMaxPlugNameLength))
    text.resize(static_cast<size_t>(kMaxPlugNameLength));
  return text;
}

// A bus written "*": any number of channels.
constexpr int kAnyChannelCount = -64;

// Parses one side of a configuration: bus channel counts separated by '.'.
bool ParseBuses(const std::string& text, std::vector<int>& buses)
{
  buses.clear();
  if (text.empty())
    return false;
  size_t pos = 0;
  while (pos <= text.size())
  {
    // A missing '.' maps to the end of the text, so the last field runs to the end. Because the
    // loop runs while pos <= size, a trailing '.' yields one more, empty field and the side fails.
    // Example "2.1": fields "2" then "1", and pos ends at 4.
    const size_t dot = std::min(text.find('.', pos), text.size());
    const std::string field = text.substr(pos, dot - pos);
    pos = dot + 1;
    if (field == "*")
    {
      buses.push_back(kAnyChannelCount);
      continue;
    }
    // A field that is empty, holds a non-digit or has more than four digits rejects the whole
    // side. The length cap keeps std::stoi within int range.
    if (field.empty() || field.size() > 4 ||
        !std::all_of(field.begin(), field.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
      return false;
    // A bus of 0 channels is not kept.
    if (const int channels = std::stoi(field); channels > 0)
      buses.push_back(channels);
  }
  // A side made only of zero-channel buses, such as "0", is accepted with an empty bus list.
  return true;
}

} // namespace

int IOConfig::NBuses(ERoute direction) const
{
  return static_cast<int>((direction == kInput ? InputBusChannels : OutputBusChannels).size());
}

int IOConfig::NChansOnBus(ERoute direction, int busIdx) const
{
  const auto& buses = direction == kInput ? InputBusChannels : OutputBusChannels;
  return busIdx >= 0 && busIdx < static_cast<int>(buses.size()) ? buses[static_cast<size_t>(busIdx)] : 0;
}

int IOConfig::TotalNChannels(ERoute direction) const
{
  // A "*" bus adds -64, so a configuration holding one can total below the sum of its fixed buses.
  const auto& buses = direction == kInput ? InputBusChannels : OutputBusChannels;
  int total = 0;
  for (int n : buses)
    total += n;
  return total;
}

// Null name and bundle strings become empty. The bundle id is kept whole, unlike the three names,
// which KeepName cuts.
IPluginBase::IPluginBase(const PluginConfig& config)
  : igraphics::IGEditorDelegate(config.ParamCount)
  , mPluginName(KeepName(config.PluginName))
  , mProductName(KeepName(config.ProductName))
  , mMfrName(KeepName(config.MakerName))
  , mBundleID(config.BundleId ? config.BundleId : "")
  , mVersion(config.VendorVersion)
  , mUniqueID(config.PluginCode)
  , mMfrID(config.MakerCode)
  , mNPresets(config.PresetCount)
  , mMidiIn(config.MidiIn)
  , mMidiOut(config.MidiOut)
  , mMpe(config.Mpe)
  , mStateChunks(config.StateChunks)
  , mPluginKind(config.PluginKind)
  , mHasUI(config.HasEditor)
  , mHostResize(config.HostResize)
  , mDefaultWidth(config.DefaultWidth)
  , mDefaultHeight(config.DefaultHeight)
{
  SetEditorSizeLimits(config.MinWidth, config.MaxWidth, config.MinHeight, config.MaxHeight);
}

IPluginBase::~IPluginBase() = default;

std::string IPluginBase::VersionText(int version)
{
  char text[32];
  // Top 16 bits, next 8, low 8: 0x010203 gives "1.2.3" and 0x20000 gives "2.0.0".
  std::snprintf(text, sizeof(text), "%d.%d.%d", (version >> 16) & 0xFFFF, (version >> 8) & 0xFF, version & 0xFF);
  return text;
}

int IPluginBase::ParseChannelIO(const char* text, std::vector<IOConfig>& configs, int& maxNInputChans,
                                 int& maxNOutputChans, int& maxNInputBuses, int& maxNOutputBuses)
{
  configs.clear();
  maxNInputChans = maxNOutputChans = maxNInputBuses = maxNOutputBuses = 0;
  const std::string all = text ? text : "";
  size_t pos = 0;
  while (pos < all.size())
  {
    // Items are split on single blanks. Consecutive blanks give empty items, which have no '-' and
    // are skipped.
    const size_t end = std::min(all.find(' ', pos), all.size());
    const std::string item = all.substr(pos, end - pos);
    pos = end + 1;
    // Only the first '-' splits the item, so "1-2-3" leaves "2-3" as the output side, which then
    // fails on its '-'.
    const size_t dash = item.find('-');
    if (dash == std::string::npos)
      continue;
    IOConfig config;
    if (!ParseBuses(item.substr(0, dash), config.InputBusChannels) ||
        !ParseBuses(item.substr(dash + 1), config.OutputBusChannels))
      continue;
    // The maxima start at 0, so negative "*" totals never lower them. For "1-1 2-2" this yields 2
    // channels and 1 bus per direction, and 2 configurations.
    maxNInputChans = std::max(maxNInputChans, config.TotalNChannels(kInput));
    maxNOutputChans = std::max(maxNOutputChans, config.TotalNChannels(kOutput));
    maxNInputBuses = std::max(maxNInputBuses, config.NBuses(kInput));
    maxNOutputBuses = std::max(maxNOutputBuses, config.NBuses(kOutput));
    configs.push_back(std::move(config));
  }
  return static_cast<int>(configs.size());
}

void IPluginBase::SetHost(int hostId, int version)
{
  mHost = hostId;
  mHostVersion = version;
}

bool IPluginBase::SerializeState(IByteChunk& chunk) const
{
  return SerializeParams(chunk);
}

int IPluginBase::UnserializeState(const IByteChunk& chunk, int startPos)
{
  return UnserializeParams(chunk, startPos);
}

bool IPluginBase::SerializeParams(IByteChunk& chunk) const
{
  bool ok = true;
  for (int i = 0; i < NParams(); ++i)
  {
    const double value = GetParam(i)->Value();
    // Put is evaluated before ok, so every parameter is still written after one failure. The
    // result is false if any put failed.
    ok = chunk.Put(&value) && ok;
  }
  return ok;
}

int IPluginBase::UnserializeParams(const IByteChunk& chunk, int startPos)
{
  int pos = startPos;
  for (int i = 0; i < NParams() && pos >= 0; ++i)
  {
    // A read that runs out of data yields 0.0, which the parameter constrains.
    double value = 0.0;
    // Once Get returns -1 the loop ends, so this parameter gets 0.0 and later ones keep their
    // values.
    pos = chunk.Get(&value, pos);
    GetParam(i)->Set(value);
  }
  // Runs even when the chunk ran out early, so listeners see the partly recalled state.
  OnParamReset(kPresetRecall);
  return pos;
}

} // namespace iplug
