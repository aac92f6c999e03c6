// The module's exports and entry counting, its factory (information, class record, reference
// counts, life cycle) and the instance creation rules, seen through the binary interface.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "ModuleFixture.h"
#include "vst3/IConnectionPoint.h"
#include "vst3/IInfoListener.h"
#include "vst3/IUnitInfo.h"

namespace vst3host
{
namespace
{
using namespace Steinberg;

// A few binary facts straight from the published layout, so that a slip in our own
// declarations shows here and not only in a host.
constexpr Uid Bytes(std::array<unsigned char, 16> b)
{
  // Copies the 16 listed values into a Uid in order. It is constexpr so the static_asserts below
  // can compare identifiers at compile time.
  Uid id{};
  for (int i = 0; i < 16; ++i)
    id.bytes[i] = static_cast<char>(b[static_cast<size_t>(i)]);
  return id;
}
// (Linux byte order: each word big-endian. tests/vst3unit checks the COM order of Windows.)
#ifndef _WIN32
static_assert(FUnknown::iid == Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46}));
static_assert(IPluginFactory::iid ==
              Bytes({0x7A, 0x4D, 0x81, 0x1C, 0x52, 0x11, 0x4A, 0x1F, 0xAE, 0xD9, 0xD2, 0xEE, 0x0B, 0x43, 0xBF, 0x9F}));
static_assert(IPluginFactory3::iid ==
              Bytes({0x45, 0x55, 0xA2, 0xAB, 0xC1, 0x23, 0x4E, 0x57, 0x9B, 0x12, 0x29, 0x10, 0x36, 0x87, 0x89, 0x31}));
static_assert(Vst::IComponent::iid ==
              Bytes({0xE8, 0x31, 0xFF, 0x31, 0xF2, 0xD5, 0x43, 0x01, 0x92, 0x8E, 0xBB, 0xEE, 0x25, 0x69, 0x78, 0x02}));
static_assert(Vst::IAudioProcessor::iid ==
              Bytes({0x42, 0x04, 0x3F, 0x99, 0xB7, 0xDA, 0x45, 0x3C, 0xA5, 0x69, 0xE7, 0x9D, 0x9A, 0xAE, 0xC3, 0x3D}));
static_assert(Vst::IEditController::iid ==
              Bytes({0xDC, 0xD7, 0xBB, 0xE3, 0x77, 0x42, 0x44, 0x8D, 0xA8, 0x74, 0xAA, 0xCC, 0x97, 0x9C, 0x75, 0x9E}));
static_assert(Vst::IParamValueQueue::iid ==
              Bytes({0x01, 0x26, 0x3A, 0x18, 0xED, 0x07, 0x4F, 0x6F, 0x98, 0xC9, 0xD3, 0x56, 0x46, 0x86, 0xF9, 0xBA}));
static_assert(Vst::IHostApplication::iid ==
              Bytes({0x58, 0xE5, 0x95, 0xCC, 0xDB, 0x2D, 0x49, 0x69, 0x8B, 0x6A, 0xAF, 0x8C, 0x36, 0xA6, 0x64, 0xE5}));
static_assert(IBStream::iid ==
              Bytes({0xC3, 0xBF, 0x6E, 0xA2, 0x30, 0x99, 0x47, 0x52, 0x9B, 0x6B, 0xF9, 0x90, 0x1E, 0xE3, 0x3E, 0x9B}));
static_assert(kResultOk == 0 && kResultFalse == 1 && kNoInterface == -1 && kInvalidArgument == 2 &&
              kNotImplemented == 3);
#else
// Windows: COM result codes.
static_assert(kResultOk == 0 && kResultFalse == 1 && kNoInterface == static_cast<tresult>(0x80004002u) &&
              kInvalidArgument == static_cast<tresult>(0x80070057u) &&
              kNotImplemented == static_cast<tresult>(0x80004001u));
#endif
// The sizes and offsets are checked at build time; ExpectedClassInfo2 and ExpectedClassInfoW place
// their fields by the same offsets.
static_assert(sizeof(PClassInfo2) == 440 && offsetof(PClassInfo2, subCategories) == 120 &&
              offsetof(PClassInfo2, sdkVersion) == 376);
static_assert(sizeof(Vst::ParameterInfo) == 792 && offsetof(Vst::ParameterInfo, defaultNormalizedValue) == 776 &&
              offsetof(Vst::ParameterInfo, flags) == 788);
static_assert(offsetof(Vst::ProcessData, inputs) == 24 && offsetof(Vst::ProcessData, inputParameterChanges) == 40 &&
              offsetof(Vst::AudioBusBuffers, channelBuffers32) == 16);

// Writes an 8-bit text into a zero-filled field of a record under construction.
void Put(std::vector<unsigned char>& record, size_t offset, const char* text)
{
  // No terminator is written; the zero-filled record supplies it, provided the text is shorter
  // than its field.
  std::memcpy(record.data() + offset, text, std::strlen(text));
}

// Writes a text widened to UTF-16 (one unit per character, little-endian).
void PutWide(std::vector<unsigned char>& record, size_t offset, const char* text)
{
  // Only the low byte of each UTF-16 unit is written and the high byte stays 0 from the fill,
  // which is correct for ASCII text.
  for (size_t i = 0; text[i] != 0; ++i)
    record[offset + 2 * i] = static_cast<unsigned char>(text[i]);
}

// Writes the least significant byte first, so the value 2 becomes 02 00 00 00.
void PutInt32(std::vector<unsigned char>& record, size_t offset, uint32 value)
{
  for (int b = 0; b < 4; ++b)
    record[offset + static_cast<size_t>(b)] = static_cast<unsigned char>(value >> (8 * b));
}

// The class record as a host reads it, laid out from its field offsets.
std::vector<unsigned char> ExpectedClassInfo2()
{
  // Fields in order: class id at 0, cardinality at 16, category at 20, name at 52, class flags at
  // 116, subcategories at 120, version at 312 and SDK version at 376. The vendor field at 248
  // stays all zero.
  std::vector<unsigned char> record(440, 0);
  std::memcpy(record.data(), kPelmorClassId, 16);
  PutInt32(record, 16, 0x7FFFFFFF);
  Put(record, 20, "Audio Module Class");
  Put(record, 52, "Pelmor");
  PutInt32(record, 116, 2);
  Put(record, 120, "Fx|EQ");
  Put(record, 312, "2.0.0");
  Put(record, 376, "VST 3.7.6");
  return record;
}

std::vector<unsigned char> ExpectedClassInfoW()
{
  // The wide record takes 696 bytes. A 64-unit name from 52 ends at 180, where the flags go. The
  // subcategories stay 8-bit at 184, and version and SDK version are written as UTF-16 at 440 and
  // 568.
  std::vector<unsigned char> record(696, 0);
  std::memcpy(record.data(), kPelmorClassId, 16);
  PutInt32(record, 16, 0x7FFFFFFF);
  Put(record, 20, "Audio Module Class");
  PutWide(record, 52, "Pelmor");
  PutInt32(record, 180, 2);
  Put(record, 184, "Fx|EQ");
  PutWide(record, 440, "2.0.0");
  PutWide(record, 568, "VST 3.7.6");
  return record;
}

template <class Record>
std::vector<unsigned char> Raw(const Record& record)
{
  // Padding bytes are copied as well, so any byte the factory leaves at its 0xCD fill shows up in
  // the comparison.
  const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
  return {bytes, bytes + sizeof(Record)};
}

// A text field holds a terminated text and only zero bytes after it.
void ExpectZeroPaddedText(const char* field, size_t width, const char* what)
{
  // strnlen stops at the field width. A length below the width proves a terminator exists, and a
  // length above 0 proves the text is non-empty.
  const size_t length = strnlen(field, width);
  EXPECT_LT(length, width) << what;
  EXPECT_GT(length, 0u) << what;
  for (size_t i = length; i < width; ++i)
    EXPECT_EQ(field[i], 0) << what << " byte " << i;
}

#ifndef _WIN32
// (The Windows module's exports are read from its loaded image by tests/wine.)
TEST_F(ModuleTest, ExportsOnlyTheThreeEntryPoints)
{
  // nm lists the module's dynamic symbols, restricted to the ones it defines.
  const std::string command = std::string(PELMOR_NM) + " -D --defined-only " + PELMOR_VST3_MODULE;
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> exported;
  char line[1024];
  while (fgets(line, sizeof(line), pipe) != nullptr)
  {
    char type = 0;
    char name[1000] = {};
    // "<address> <type> <name>"
    if (std::sscanf(line, "%*s %c %999s", &type, name) == 2 && type != 'U' && type != 'w' && type != 'v')
      exported.insert(name);
  }
  // A non-zero status from pclose means nm itself failed.
  ASSERT_EQ(pclose(pipe), 0) << command;
  // Sanitizer builds add their own instrumentation symbols; they are no part of the interface.
  std::erase_if(exported, [](const std::string& name) { return name.rfind("__", 0) == 0; });
  EXPECT_EQ(exported, (std::set<std::string>{"GetPluginFactory", "ModuleEntry", "ModuleExit"}));
}
#endif

TEST_F(ModuleTest, ModuleEntryAndExitAreCounted)
{
  // The fixture entered once. Every exit counts, also one more than the entries: the count
  // goes below 0, and the next entry only brings it back to 0.
  EXPECT_TRUE(mModule->Entry());
  EXPECT_TRUE(mModule->Exit());
  EXPECT_TRUE(mModule->Exit());
  EXPECT_FALSE(mModule->Exit()) << "one exit more than entries";
  EXPECT_TRUE(mModule->Entry());
  EXPECT_FALSE(mModule->Exit()) << "the count does not start over";
  // Back to the fixture's one entry.
  EXPECT_TRUE(mModule->Entry());
  EXPECT_TRUE(mModule->Entry());
}

TEST_F(ModuleTest, FactoryInformation)
{
  PFactoryInfo info;
  std::memset(&info, 0xCD, sizeof(info));
  ASSERT_EQ(mFactory->getFactoryInfo(&info), kResultOk);
  // The vendor field is compared byte for byte, including the zeros after the text; url and email
  // only need a terminated, non-empty text.
  std::vector<unsigned char> vendor(64, 0);
  Put(vendor, 0, "Tarnquill");
  EXPECT_EQ(std::vector<unsigned char>(info.vendor, info.vendor + 64), vendor);
  ExpectZeroPaddedText(info.url, sizeof(info.url), "url");
  ExpectZeroPaddedText(info.email, sizeof(info.email), "email");
  EXPECT_EQ(info.flags, 16);
}

TEST_F(ModuleTest, ClassRecordByteForByte)
{
  ASSERT_EQ(mFactory->countClasses(), 1);

  PClassInfo2 info2;
  std::memset(&info2, 0xCD, sizeof(info2));
  auto* factory2 = static_cast<IPluginFactory2*>(nullptr);
  // Each queryInterface here adds a factory reference, which is released at the end of the test.
  ASSERT_EQ(mFactory->queryInterface(IPluginFactory2::iid.bytes, reinterpret_cast<void**>(&factory2)), kResultOk);
  ASSERT_EQ(factory2->getClassInfo2(0, &info2), kResultOk);
  EXPECT_EQ(Raw(info2), ExpectedClassInfo2());

  PClassInfo info;
  std::memset(&info, 0xCD, sizeof(info));
  ASSERT_EQ(mFactory->getClassInfo(0, &info), kResultOk);
  const std::vector<unsigned char> head = ExpectedClassInfo2();
  // PClassInfo shares its first 116 bytes with PClassInfo2 (class id, cardinality, category,
  // name), so the expected record is cut there.
  EXPECT_EQ(Raw(info), std::vector<unsigned char>(head.begin(), head.begin() + 116));

  auto* factory3 = static_cast<IPluginFactory3*>(nullptr);
  ASSERT_EQ(mFactory->queryInterface(IPluginFactory3::iid.bytes, reinterpret_cast<void**>(&factory3)), kResultOk);
  PClassInfoW infoW;
  std::memset(&infoW, 0xCD, sizeof(infoW));
  ASSERT_EQ(factory3->getClassInfoUnicode(0, &infoW), kResultOk);
  EXPECT_EQ(Raw(infoW), ExpectedClassInfoW());
  EXPECT_EQ(factory3->setHostContext(nullptr), kNotImplemented);

  // Every index except 0 and every null output is refused with kInvalidArgument by all three
  // getters.
  for (int32 index : {1, -1, 1000})
  {
    EXPECT_EQ(mFactory->getClassInfo(index, &info), kInvalidArgument) << index;
    EXPECT_EQ(factory2->getClassInfo2(index, &info2), kInvalidArgument) << index;
    EXPECT_EQ(factory3->getClassInfoUnicode(index, &infoW), kInvalidArgument) << index;
  }
  EXPECT_EQ(mFactory->getClassInfo(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory2->getClassInfo2(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory3->getClassInfoUnicode(0, nullptr), kInvalidArgument);
  factory3->release();
  factory2->release();
}

TEST_F(ModuleTest, FactoryAnswersItsInterfacesWithOneMoreReference)
{
  for (const Uid& iid : {FUnknown::iid, IPluginFactory::iid, IPluginFactory2::iid, IPluginFactory3::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(mFactory->queryInterface(iid.bytes, &obj), kResultOk);
    EXPECT_EQ(static_cast<FUnknown*>(obj), static_cast<FUnknown*>(mFactory));
    // A return of 1 means only the fixture's reference is left, so the query added exactly one.
    EXPECT_EQ(static_cast<FUnknown*>(obj)->release(), 1u);
  }
  // obj starts at a non-null address, so the check below shows that a refused query writes null.
  void* obj = &obj;
  EXPECT_EQ(mFactory->queryInterface(Vst::IComponent::iid.bytes, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
}

TEST_F(ModuleTest, FactoryIsSharedAndCountedAndRebuiltAfterTheLastRelease)
{
  IPluginFactory* second = mModule->Factory();
  EXPECT_EQ(second, mFactory);
  // The count is 2 before this call: the fixture's reference plus the second Factory call.
  EXPECT_EQ(mFactory->addRef(), 3u);
  EXPECT_EQ(mFactory->release(), 2u);

  // An instance does not keep the factory alive, and outlives it.
  HostApplication host(u"Pelmor test host");
  PluginInstance instance(mFactory, kPelmorClassId);
  ASSERT_TRUE(instance.Valid());
  EXPECT_EQ(second->release(), 1u);
  // At 0 the factory is gone, yet the instance made from it still initialises and answers.
  EXPECT_EQ(mFactory->release(), 0u);
  // The released pointer is replaced below by a factory built anew from the module.
  mFactory = nullptr;
  EXPECT_EQ(instance.Initialize(&host), kResultOk);
  EXPECT_EQ(instance.Controller()->getParameterCount(), 19);

  mFactory = mModule->Factory();
  ASSERT_NE(mFactory, nullptr);
  EXPECT_EQ(mFactory->countClasses(), 1);
  PClassInfo info;
  ASSERT_EQ(mFactory->getClassInfo(0, &info), kResultOk);
  EXPECT_EQ(std::memcmp(info.cid, kPelmorClassId, 16), 0);
}

TEST_F(ModuleTest, CreateInstanceGivesTheAskedInterfaceWithOneReference)
{
  for (const Uid& iid : {FUnknown::iid, IPluginBase::iid, Vst::IComponent::iid, Vst::IAudioProcessor::iid,
                         Vst::IEditController::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(mFactory->createInstance(kPelmorClassId, iid.bytes, &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    auto* unknown = static_cast<FUnknown*>(obj);
    // A fresh object has one reference: addRef gives 2, and two releases bring it to 0 and destroy
    // it.
    EXPECT_EQ(unknown->addRef(), 2u);
    EXPECT_EQ(unknown->release(), 1u);
    EXPECT_EQ(unknown->release(), 0u);
  }
}

TEST_F(ModuleTest, CreateInstanceRefusesOtherInterfacesAndOtherClasses)
{
  for (const Uid& iid : {Vst::IConnectionPoint::iid, IBStream::iid, IPluginFactory::iid})
  {
    void* obj = &obj;
    EXPECT_EQ(mFactory->createInstance(kPelmorClassId, iid.bytes, &obj), kNoInterface);
    EXPECT_EQ(obj, nullptr);
  }
  for (int byte = 0; byte < 16; ++byte)
  {
    char classId[16];
    std::memcpy(classId, kPelmorClassId, 16);
    // Flipping the low bit of each byte in turn shows that all 16 bytes of the class id are
    // compared.
    classId[byte] = static_cast<char>(classId[byte] ^ 0x01);
    void* obj = &obj;
    EXPECT_EQ(mFactory->createInstance(classId, Vst::IComponent::iid.bytes, &obj), kNoInterface) << byte;
    EXPECT_EQ(obj, nullptr) << byte;
  }
}

TEST_F(ModuleTest, InstanceAnswersItsInterfacesOnOneObjectAndRefusesTheConnectionPoint)
{
  PluginInstance instance(mFactory, kPelmorClassId);
  ASSERT_TRUE(instance.Valid());
  Vst::IComponent* component = instance.Component();
  for (const Uid& iid : {FUnknown::iid, IPluginBase::iid, Vst::IComponent::iid, Vst::IAudioProcessor::iid,
                         Vst::IEditController::iid, Vst::IEditController2::iid, Vst::IUnitInfo::iid,
                         Vst::IMidiMapping::iid, Vst::IProcessContextRequirements::iid,
                         Vst::ChannelContext::IInfoListener::iid})
  {
    void* obj = nullptr;
    ASSERT_EQ(component->queryInterface(iid.bytes, &obj), kResultOk);
    ASSERT_NE(obj, nullptr);
    // Every interface leads back to the same component.
    void* back = nullptr;
    // Querying IComponent back from each interface must yield the same pointer, so all of them
    // live on one object; both references are released.
    ASSERT_EQ(static_cast<FUnknown*>(obj)->queryInterface(Vst::IComponent::iid.bytes, &back), kResultOk);
    EXPECT_EQ(back, component);
    static_cast<FUnknown*>(back)->release();
    static_cast<FUnknown*>(obj)->release();
  }
  void* obj = &obj;
  EXPECT_EQ(component->queryInterface(Vst::IConnectionPoint::iid.bytes, &obj), kNoInterface);
  EXPECT_EQ(obj, nullptr);
  char controllerId[16];
  // No separate controller class is offered; the controller is reached through the same object.
  EXPECT_EQ(component->getControllerClassId(controllerId), kNotImplemented);
  // The component still has the references of the instance handle only.
  EXPECT_EQ(component->addRef(), 4u);
  EXPECT_EQ(component->release(), 3u);
}

} // namespace
} // namespace vst3host
