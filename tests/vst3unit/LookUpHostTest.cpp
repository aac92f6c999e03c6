// Host names to host ids: first match in table order, without regard to letter case.
#include <gtest/gtest.h>

#include "LookUpHost.h"

namespace vst3unit
{
namespace
{
TEST(LookUpHost, NamesGiveTheFirstMatchingId)
{
  struct Case
  {
    const char* name;
    int id;
  };
  const Case cases[] = {
    {"Ardour", 28},
    {"Ardour 7.3.0", 28},
    {"Mixbus32C", 45},
    {"Harrison Mixbus", 45},
    {"WaveLab Elements 11", 32},
    {"WaveLab Pro", 31},
    {"Cubase with WaveLab", 3},
    {"REAPER", 1},
    {"Bitwig Studio", 34},
    {"Bitwig", 0},
    {"Blue Cat's VST Host", 44},
    {"iZotope RX 10", 42},
    {"VST3PluginTestHost", 27},
    {"Ableton Live 11", 9},
    {"Standalone", 24},
    {"www", 35},
    {"Some New Host", 0},
    {"", 0},
    {nullptr, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(iplug::LookUpHost(c.name), c.id) << (c.name ? c.name : "(null)");
}
} // namespace
} // namespace vst3unit
