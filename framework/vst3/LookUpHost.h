// Host identification by name: the id of the first known host whose name occurs anywhere in
// the given name (ASCII letters compared without case), 0 when none does.
#pragma once

namespace iplug
{
// Host ids that change the VST3 layer's behaviour.
inline constexpr int kHostArdour = 28;
inline constexpr int kHostWaveLab = 31;
inline constexpr int kHostMixbus = 45;

int LookUpHost(const char* name);
} // namespace iplug
