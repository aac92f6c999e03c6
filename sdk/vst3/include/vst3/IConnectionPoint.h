// The component-to-controller message link; declared from the published VST3 binary layout.
// A single-object plug-in answers no query for it; hosts only need the identifier recognised.
#pragma once

#include "vst3/FUnknown.h"

namespace Steinberg
{
namespace Vst
{
class IMessage;

class IConnectionPoint : public FUnknown
{
public:
  virtual tresult PLUGIN_API connect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API disconnect(IConnectionPoint* other) = 0;
  virtual tresult PLUGIN_API notify(IMessage* message) = 0;
  static constexpr Uid iid = Uid::FromWords(0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1);
};
} // namespace Vst
} // namespace Steinberg
