// Checks our own VST3 declarations against the published identifiers: every interface id we
// declare must give the exact 16 bytes a host compares, in this platform's byte order.
#include <gtest/gtest.h>

#include <string>

#include "vst3/IAudioProcessor.h"
#include "vst3/IBStream.h"
#include "vst3/IComponent.h"
#include "vst3/IConnectionPoint.h"
#include "vst3/IEditController.h"
#include "vst3/IHostApplication.h"
#include "vst3/IInfoListener.h"
#include "vst3/IPlugView.h"
#include "vst3/IPluginFactory.h"
#include "vst3/IUnitInfo.h"

namespace
{
// For each interface there are two expected 16-byte strings. The test picks one at compile time by
// platform.
struct IdCase
{
  const char* name;
  Steinberg::Uid id;
  const char* linuxBytes;   // each word big-endian
  const char* windowsBytes; // COM GUID order
};

// Each byte becomes two uppercase hex digits, with single spaces between bytes. For example, bytes
// 0x00, 0xC0 give "00 C0".
std::string Hex(const Steinberg::Uid& id)
{
  static const char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (char byte : id.bytes)
  {
    // Casting to unsigned char stops a byte such as 0xC0 from becoming negative where char is
    // signed, which would give a wrong digit after the shift.
    const auto value = static_cast<unsigned char>(byte);
    if (!text.empty())
      text += ' ';
    text += kDigits[value >> 4];
    text += kDigits[value & 0xF];
  }
  return text;
}

using namespace Steinberg;

// The Windows column reverses the first 4-byte group and the next two 2-byte groups, and keeps the
// last 8 bytes. For example, IPluginBase "22 88 8D DB 15 6E 45 AE" becomes "DB 8D 88 22 6E 15 AE
// 45". FUnknown reads the same in both columns because its first eight bytes are zero.
const IdCase kIds[] = {
  {"FUnknown", FUnknown::iid, "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46",
   "00 00 00 00 00 00 00 00 C0 00 00 00 00 00 00 46"},
  {"IPluginBase", IPluginBase::iid, "22 88 8D DB 15 6E 45 AE 83 58 B3 48 08 19 06 25",
   "DB 8D 88 22 6E 15 AE 45 83 58 B3 48 08 19 06 25"},
  {"IPluginFactory", IPluginFactory::iid, "7A 4D 81 1C 52 11 4A 1F AE D9 D2 EE 0B 43 BF 9F",
   "1C 81 4D 7A 11 52 1F 4A AE D9 D2 EE 0B 43 BF 9F"},
  {"IPluginFactory2", IPluginFactory2::iid, "00 07 B6 50 F2 4B 4C 0B A4 64 ED B9 F0 0B 2A BB",
   "50 B6 07 00 4B F2 0B 4C A4 64 ED B9 F0 0B 2A BB"},
  {"IPluginFactory3", IPluginFactory3::iid, "45 55 A2 AB C1 23 4E 57 9B 12 29 10 36 87 89 31",
   "AB A2 55 45 23 C1 57 4E 9B 12 29 10 36 87 89 31"},
  {"IComponent", Vst::IComponent::iid, "E8 31 FF 31 F2 D5 43 01 92 8E BB EE 25 69 78 02",
   "31 FF 31 E8 D5 F2 01 43 92 8E BB EE 25 69 78 02"},
  {"IAudioProcessor", Vst::IAudioProcessor::iid, "42 04 3F 99 B7 DA 45 3C A5 69 E7 9D 9A AE C3 3D",
   "99 3F 04 42 DA B7 3C 45 A5 69 E7 9D 9A AE C3 3D"},
  {"IEditController", Vst::IEditController::iid, "DC D7 BB E3 77 42 44 8D A8 74 AA CC 97 9C 75 9E",
   "E3 BB D7 DC 42 77 8D 44 A8 74 AA CC 97 9C 75 9E"},
  {"IEditController2", Vst::IEditController2::iid, "7F 4E FE 59 F3 20 49 67 AC 27 A3 AE AF B6 30 38",
   "59 FE 4E 7F 20 F3 67 49 AC 27 A3 AE AF B6 30 38"},
  {"IUnitInfo", Vst::IUnitInfo::iid, "3D 4B D6 B5 91 3A 4F D2 A8 86 E7 68 A5 EB 92 C1",
   "B5 D6 4B 3D 3A 91 D2 4F A8 86 E7 68 A5 EB 92 C1"},
  {"IMidiMapping", Vst::IMidiMapping::iid, "DF 0F F9 F7 49 B7 46 69 B6 3A B7 32 7A DB F5 E5",
   "F7 F9 0F DF B7 49 69 46 B6 3A B7 32 7A DB F5 E5"},
  {"IProcessContextRequirements", Vst::IProcessContextRequirements::iid,
   "2A 65 43 03 EF 76 4E 3D 95 B5 FE 83 73 0E F6 D0", "03 43 65 2A 76 EF 3D 4E 95 B5 FE 83 73 0E F6 D0"},
  {"IInfoListener", Vst::ChannelContext::IInfoListener::iid, "0F 19 47 81 8D 98 4A DA BB A0 C1 EF C0 11 D8 D0",
   "81 47 19 0F 98 8D DA 4A BB A0 C1 EF C0 11 D8 D0"},
  {"IConnectionPoint", Vst::IConnectionPoint::iid, "70 A4 15 6F 6E 6E 40 26 98 91 48 BF AA 60 D8 D1",
   "6F 15 A4 70 6E 6E 26 40 98 91 48 BF AA 60 D8 D1"},
  {"IBStream", IBStream::iid, "C3 BF 6E A2 30 99 47 52 9B 6B F9 90 1E E3 3E 9B",
   "A2 6E BF C3 99 30 52 47 9B 6B F9 90 1E E3 3E 9B"},
  {"IParameterChanges", Vst::IParameterChanges::iid, "A4 77 96 63 0B B6 4A 56 B4 43 84 A8 46 6F EB 9D",
   "63 96 77 A4 B6 0B 56 4A B4 43 84 A8 46 6F EB 9D"},
  {"IParamValueQueue", Vst::IParamValueQueue::iid, "01 26 3A 18 ED 07 4F 6F 98 C9 D3 56 46 86 F9 BA",
   "18 3A 26 01 07 ED 6F 4F 98 C9 D3 56 46 86 F9 BA"},
  {"IHostApplication", Vst::IHostApplication::iid, "58 E5 95 CC DB 2D 49 69 8B 6A AF 8C 36 A6 64 E5",
   "CC 95 E5 58 2D DB 69 49 8B 6A AF 8C 36 A6 64 E5"},
  {"IComponentHandler", Vst::IComponentHandler::iid, "93 A0 BE A3 0B D0 45 DB 8E 89 0B 0C C1 E4 6A C6",
   "A3 BE A0 93 D0 0B DB 45 8E 89 0B 0C C1 E4 6A C6"},
  {"IPlugView", IPlugView::iid, "5B C3 25 07 D0 60 49 EA A6 15 1B 52 2B 75 5B 29",
   "07 25 C3 5B 60 D0 EA 49 A6 15 1B 52 2B 75 5B 29"},
  {"IPlugFrame", IPlugFrame::iid, "36 7F AF 01 AF A9 46 93 8D 4D A2 A0 ED 08 82 A3",
   "01 AF 7F 36 A9 AF 93 46 8D 4D A2 A0 ED 08 82 A3"},
  {"IRunLoop", Linux::IRunLoop::iid, "18 C3 53 66 97 76 4F 1A 9C 5B 83 85 7A 87 13 89",
   "66 53 C3 18 76 97 1A 4F 9C 5B 83 85 7A 87 13 89"},
  {"IEventHandler", Linux::IEventHandler::iid, "56 1E 65 C9 13 A0 49 6F 81 3A 2C 35 65 4D 79 83",
   "C9 65 1E 56 A0 13 6F 49 81 3A 2C 35 65 4D 79 83"},
  {"ITimerHandler", Linux::ITimerHandler::iid, "10 BD D9 4F 41 42 47 74 82 1F AD 8F EC A7 2C A9",
   "4F D9 BD 10 42 41 74 47 82 1F AD 8F EC A7 2C A9"},
};

TEST(SdkDeclarations, InterfaceIdsHaveThePlatformByteOrder)
{
  for (const IdCase& c : kIds)
  {
#ifdef _WIN32
    // _WIN32 chooses the COM GUID column. Every other platform compares against the big-endian
    // column.
    EXPECT_EQ(Hex(c.id), c.windowsBytes) << c.name;
#else
    EXPECT_EQ(Hex(c.id), c.linuxBytes) << c.name;
#endif
  }
}

TEST(SdkDeclarations, UidMatchesOnlyItsOwnBytes)
{
  const Uid id = Vst::IComponent::iid;
  Uid other = id;
  // A copy matches and a null pointer never does. Flipping the lowest bit of any one of the 16
  // bytes must break the match.
  EXPECT_TRUE(id.Matches(other.bytes));
  EXPECT_FALSE(id.Matches(nullptr));
  for (int i = 0; i < 16; ++i)
  {
    other = id;
    other.bytes[i] ^= 1;
    EXPECT_FALSE(id.Matches(other.bytes)) << "byte " << i;
  }
}

TEST(SdkDeclarations, ResultCodesFollowThePlatform)
{
#ifdef _WIN32
  // On Windows, the failure codes are COM HRESULT values, checked as unsigned 32-bit numbers.
  EXPECT_EQ(static_cast<uint32>(kNoInterface), 0x80004002u);
  EXPECT_EQ(static_cast<uint32>(kInvalidArgument), 0x80070057u);
  EXPECT_EQ(static_cast<uint32>(kNotImplemented), 0x80004001u);
#else
  EXPECT_EQ(kNoInterface, -1);
  EXPECT_EQ(kInvalidArgument, 2);
  EXPECT_EQ(kNotImplemented, 3);
#endif
  // kResultOk is 0 and kResultFalse is 1 on every platform.
  EXPECT_EQ(kResultOk, 0);
  EXPECT_EQ(kResultFalse, 1);
}
} // namespace
