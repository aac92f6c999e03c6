// The component interface (buses, activation, state) and its records; declared from the
// published VST3 binary layout.
#pragma once

#include <cstddef>

#include "vst3/IBStream.h"
#include "vst3/IPluginFactory.h"
#include "vst3/VstTypes.h"

namespace Steinberg
{
namespace Vst
{
// Filled by getBusInfo for one bus; flags combine BusFlags values and name is a fixed 128-unit
// text.
struct BusInfo
{
  enum BusFlags : uint32
  {
    kDefaultActive = 1 << 0,
    kIsControlVoltage = 1 << 1
  };

  MediaType mediaType;
  BusDirection direction;
  int32 channelCount;
  String128 name;
  BusType busType;
  uint32 flags;
};

struct RoutingInfo
{
  MediaType mediaType;
  int32 busIndex;
  int32 channel;
};

// mediaType, direction and channelCount fill 12 bytes; the 128-unit name takes 256 bytes (two per
// unit) and ends at 268; busType and flags follow, 276 in all with no padding, since every field
// is 4-byte aligned.
static_assert(sizeof(BusInfo) == 276 && offsetof(BusInfo, channelCount) == 8 && offsetof(BusInfo, name) == 12 &&
              offsetof(BusInfo, busType) == 268 && offsetof(BusInfo, flags) == 272);
static_assert(sizeof(RoutingInfo) == 12);

// getBusCount and getBusInfo enumerate buses per media type and direction, activateBus switches
// one by index, and setState and getState move the component state through an IBStream.
class IComponent : public IPluginBase
{
public:
  virtual tresult PLUGIN_API getControllerClassId(TUID classId) = 0;
  virtual tresult PLUGIN_API setIoMode(IoMode mode) = 0;
  virtual int32 PLUGIN_API getBusCount(MediaType type, BusDirection dir) = 0;
  virtual tresult PLUGIN_API getBusInfo(MediaType type, BusDirection dir, int32 index, BusInfo& bus) = 0;
  virtual tresult PLUGIN_API getRoutingInfo(RoutingInfo& inInfo, RoutingInfo& outInfo) = 0;
  virtual tresult PLUGIN_API activateBus(MediaType type, BusDirection dir, int32 index, TBool state) = 0;
  virtual tresult PLUGIN_API setActive(TBool state) = 0;
  virtual tresult PLUGIN_API setState(IBStream* state) = 0;
  virtual tresult PLUGIN_API getState(IBStream* state) = 0;
  static constexpr Uid iid = Uid::FromWords(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);
};
} // namespace Vst
} // namespace Steinberg
