// Host identification by name; see LookUpHost.h. The table is searched in order, so more
// specific names come before the names they contain ("wavelab elements" before "wavelab").
#include "LookUpHost.h"

#include <string>

namespace iplug
{
namespace
{
struct KnownHost
{
  const char* Name; // lower case
  int Id;
};

constexpr KnownHost kKnownHosts[] = {
  {"reaper", 1},
  {"protools", 2},
  {"cubase", 3},
  {"nuendo", 4},
  {"cakewalk", 5},
  {"vegas", 6},
  {"fruity", 7},
  {"samplitude", 8},
  {"live", 9},
  {"tracktion", 10},
  {"ntracks", 11},
  {"melodyne", 12},
  {"vstmanlib", 13},
  {"aulab", 14},
  {"forte", 15},
  {"chainer", 16},
  {"audition", 17},
  {"orion", 18},
  {"bias", 19},
  {"sawstudio", 20},
  {"logic", 21},
  {"garageband", 22},
  {"digital", 23},
  {"audiomulch", 25},
  {"presonus", 26},
  {"vst3plugintesthost", 27},
  {"ardour", kHostArdour},
  {"renoise", 29},
  {"openmpt", 30},
  {"wavelab elements", 32},
  {"wavelab", kHostWaveLab},
  {"twistedwave", 33},
  {"bitwig studio", 34},
  {"reason", 36},
  {"gwvst", 37},
  {"waveform", 38},
  {"audacity", 39},
  {"acoustica", 40},
  {"plugindoctor", 41},
  {"izotope rx", 42},
  {"savihost", 43},
  {"blue cat's vst host", 44},
  {"mixbus", kHostMixbus},
  {"standalone", 24},
  {"www", 35},
};
} // namespace

int LookUpHost(const char* name)
{
  if (name == nullptr)
    return 0;
  std::string lower(name);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  for (const KnownHost& host : kKnownHosts)
    if (lower.find(host.Name) != std::string::npos)
      return host.Id;
  return 0;
}
} // namespace iplug
