// The factory's class table beyond its first ten entries, and its answers to bad arguments.
#include <gtest/gtest.h>

#include <cstring>

#include "CPluginFactory.h"

namespace vst3unit
{
namespace
{
using namespace Steinberg;

// Instances that only answer FUnknown and report which class made them.
class Made final : public FUnknown
{
public:
  // The class index arrives through the factory's context pointer, as MakeInstance unpacks it.
  explicit Made(int classIdx) : ClassIdx(classIdx) {}
  // The instance hands itself out only for FUnknown and adds a reference for the caller. Any other
  // id gets a null out-pointer and kNoInterface.
  tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
  {
    if (FUnknown::iid.Matches(iid))
    {
      addRef();
      *obj = this;
      return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
  }
  uint32 PLUGIN_API addRef() override { return ++mRefs; }
  uint32 PLUGIN_API release() override
  {
    const uint32 refs = --mRefs;
    if (refs == 0)
      delete this;
    return refs;
  }
  const int ClassIdx;

private:
  // The count starts at 1, and that reference belongs to whoever receives the new instance.
  // release deletes the instance when the count reaches 0.
  uint32 mRefs = 1;
};

FUnknown* MakeInstance(void* context)
{
  // The context holds the class index as a pointer-sized integer, so converting through intptr_t
  // gives back the same int.
  return new Made(static_cast<int>(reinterpret_cast<intptr_t>(context)));
}

// Records differ only in the first cid byte and the name. For example, idx 0 gives byte 1 and
// "Class 0", and idx 24 gives byte 25 and "Class 24".
PClassInfo2 ClassRecord(int idx)
{
  PClassInfo2 info{};
  info.cid[0] = static_cast<char8>(idx + 1);
  std::snprintf(info.name, sizeof(info.name), "Class %d", idx);
  return info;
}

TEST(Factory, TableGrowsPastTenAndFindsEachClass)
{
  // 25 classes go well past the first ten table entries.
  constexpr int kClasses = 25;
  auto* factory = new CPluginFactory(PFactoryInfo{});
  for (int i = 0; i < kClasses; ++i)
  {
    const PClassInfo2 record = ClassRecord(i);
    ASSERT_TRUE(factory->registerClass(&record, MakeInstance, reinterpret_cast<void*>(intptr_t{i})));
  }
  EXPECT_EQ(factory->countClasses(), kClasses);
  for (int i = 0; i < kClasses; ++i)
  {
    const PClassInfo2 record = ClassRecord(i);
    void* obj = nullptr;
    // Creating by each record's cid must give the instance built with that record's index, which
    // shows that lookup works across the grown table.
    ASSERT_EQ(factory->createInstance(record.cid, FUnknown::iid.bytes, &obj), kResultOk);
    auto* made = static_cast<Made*>(static_cast<FUnknown*>(obj));
    EXPECT_EQ(made->ClassIdx, i);
    // This returns the reference the test received from createInstance.
    made->release();
    PClassInfoW wide{};
    ASSERT_EQ(factory->getClassInfoUnicode(i, &wide), kResultOk);
    // Index 6 is the first character after "Class ": digit '0'–'9' for indices below 10, and '1'
    // or '2' above. It checks the narrow-to-wide copy of the name.
    EXPECT_EQ(wide.name[6], static_cast<char16>(record.name[6]));
  }
  // The factory was made with new and never handed out, so this release must bring its count to 0.
  EXPECT_EQ(factory->release(), 0u);
}

TEST(Factory, BadArgumentsAreAnswered)
{
  CPluginFactory* factory = new CPluginFactory(PFactoryInfo{});
  const PClassInfo2 record = ClassRecord(0);
  // A null record and a null create function are each refused before the valid registration
  // succeeds.
  EXPECT_FALSE(factory->registerClass(nullptr, MakeInstance));
  EXPECT_FALSE(factory->registerClass(&record, nullptr));
  ASSERT_TRUE(factory->registerClass(&record, MakeInstance));
  // obj points at itself, so it is non-null before the call. The next check shows the failing call
  // wrote null into it.
  void* obj = &obj;
  EXPECT_EQ(factory->createInstance(nullptr, FUnknown::iid.bytes, &obj), kInvalidArgument);
  EXPECT_EQ(obj, nullptr);
  EXPECT_EQ(factory->createInstance(record.cid, nullptr, &obj), kInvalidArgument);
  EXPECT_EQ(factory->createInstance(record.cid, FUnknown::iid.bytes, nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getFactoryInfo(nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo(0, nullptr), kInvalidArgument);
  EXPECT_EQ(factory->getClassInfo2(0, nullptr), kInvalidArgument);
  // A null out-pointer is refused even for an interface the factory has.
  EXPECT_EQ(factory->queryInterface(IPluginFactory::iid.bytes, nullptr), kInvalidArgument);
  factory->release();
}
} // namespace
} // namespace vst3unit
