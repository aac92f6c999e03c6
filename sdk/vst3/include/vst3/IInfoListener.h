// The host's channel-context notification (track name, colour and such); declared from the
// published VST3 binary layout.
#pragma once

#include "vst3/FUnknown.h"

namespace Steinberg
{
namespace Vst
{
class IAttributeList;

namespace ChannelContext
{
class IInfoListener : public FUnknown
{
public:
  virtual tresult PLUGIN_API setChannelContextInfos(IAttributeList* list) = 0;
  static constexpr Uid iid = Uid::FromWords(0x0F194781, 0x8D984ADA, 0xBBA0C1EF, 0xC011D8D0);
};
} // namespace ChannelContext
} // namespace Vst
} // namespace Steinberg
