// What the host offers as the context of initialize: its name and an object maker; declared
// from the published VST3 binary layout.
#pragma once

#include "vst3/VstTypes.h"

namespace Steinberg
{
namespace Vst
{
class IHostApplication : public FUnknown
{
public:
  virtual tresult PLUGIN_API getName(String128 name) = 0;
  virtual tresult PLUGIN_API createInstance(TUID cid, TUID iid, void** obj) = 0;
  static constexpr Uid iid = Uid::FromWords(0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5);
};
} // namespace Vst
} // namespace Steinberg
