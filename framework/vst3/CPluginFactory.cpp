// Stand-in of the VST3 SDK's class factory; see CPluginFactory.h.
#include "CPluginFactory.h"

#include <cstdlib>
#include <cstring>

#include "Utf16.h"

namespace Steinberg
{
// The destructor clears this under gPluginFactoryLock when it points at the factory being deleted.
CPluginFactory* gPluginFactory = nullptr;
std::mutex gPluginFactoryLock;

CPluginFactory::CPluginFactory(const PFactoryInfo& info)
  : mFactoryInfo(info)
{
}

CPluginFactory::~CPluginFactory()
{
  {
    std::lock_guard<std::mutex> lock(gPluginFactoryLock);
    if (gPluginFactory == this)
      gPluginFactory = nullptr;
  }
  // Entries are filled by memset and copies and are never destructed, so one free releases the
  // whole table.
  std::free(mClasses);
}

bool CPluginFactory::registerClass(const PClassInfo2* info, CreateFunction createFunc, void* context)
{
  if (info == nullptr || createFunc == nullptr)
    return false;
  // A full table grows by kTableGrowth entries. If realloc fails, the old table and count are kept
  // and the class is not added.
  if (mClassCount >= mMaxClassCount)
  {
    const int32 grown = mMaxClassCount + kTableGrowth;
    void* table = std::realloc(mClasses, sizeof(ClassEntry) * static_cast<size_t>(grown));
    if (table == nullptr)
      return false;
    mClasses = static_cast<ClassEntry*>(table);
    mMaxClassCount = grown;
  }
  ClassEntry& entry = mClasses[mClassCount];
  // Zeroing first leaves every unused character and field of both records zero.
  std::memset(&entry, 0, sizeof(entry));
  // The 8-bit record is copied whole; the wide record copies the binary fields and widens each
  // string into a destination of the given character size.
  entry.info8 = *info;
  PClassInfoW& wide = entry.info16;
  std::memcpy(wide.cid, info->cid, sizeof(TUID));
  wide.cardinality = info->cardinality;
  std::memcpy(wide.category, info->category, sizeof(wide.category));
  WidenInto(wide.name, PClassInfo::kNameSize, info->name);
  wide.classFlags = info->classFlags;
  std::memcpy(wide.subCategories, info->subCategories, sizeof(wide.subCategories));
  WidenInto(wide.vendor, PClassInfo2::kVendorSize, info->vendor);
  WidenInto(wide.version, PClassInfo2::kVersionSize, info->version);
  WidenInto(wide.sdkVersion, PClassInfo2::kVersionSize, info->sdkVersion);
  entry.createFunc = createFunc;
  entry.context = context;
  entry.isUnicode = false;
  ++mClassCount;
  return true;
}

bool CPluginFactory::TryAddRef()
{
  // A reference is taken only while the count is above zero, so a factory whose last release has
  // begun is not revived; on failure compare_exchange_weak reloads count and the loop retries.
  uint32 count = mRefCount.load();
  while (count != 0)
    if (mRefCount.compare_exchange_weak(count, count + 1))
      return true;
  return false;
}

tresult PLUGIN_API CPluginFactory::queryInterface(const TUID iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  // One object serves all four interfaces and is handed out as IPluginFactory3, which derives from
  // the others.
  if (FUnknown::iid.Matches(iid) || IPluginFactory::iid.Matches(iid) || IPluginFactory2::iid.Matches(iid) ||
      IPluginFactory3::iid.Matches(iid))
  {
    addRef();
    *obj = static_cast<IPluginFactory3*>(this);
    return kResultOk;
  }
  *obj = nullptr;
  return kNoInterface;
}

uint32 PLUGIN_API CPluginFactory::addRef()
{
  return mRefCount.fetch_add(1) + 1;
}

uint32 PLUGIN_API CPluginFactory::release()
{
  // The count is computed before any delete, so no member is read after the object is gone.
  const uint32 count = mRefCount.fetch_sub(1) - 1;
  if (count == 0)
    delete this;
  return count;
}

tresult PLUGIN_API CPluginFactory::getFactoryInfo(PFactoryInfo* info)
{
  if (info == nullptr)
    return kInvalidArgument;
  *info = mFactoryInfo;
  return kResultOk;
}

int32 PLUGIN_API CPluginFactory::countClasses()
{
  return mClassCount;
}

const CPluginFactory::ClassEntry* CPluginFactory::EntryAt(int32 index) const
{
  // A negative or past-the-end index gives null, which the getters report as kInvalidArgument.
  return index >= 0 && index < mClassCount ? &mClasses[index] : nullptr;
}

tresult PLUGIN_API CPluginFactory::getClassInfo(int32 index, PClassInfo* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (entry == nullptr || info == nullptr)
    return kInvalidArgument;
  // Copies the leading fields that the stored PClassInfo2 shares with PClassInfo.
  std::memcpy(info, &entry->info8, sizeof(PClassInfo));
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (entry == nullptr || info == nullptr)
    return kInvalidArgument;
  *info = entry->info8;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
  const ClassEntry* entry = EntryAt(index);
  if (entry == nullptr || info == nullptr)
    return kInvalidArgument;
  *info = entry->info16;
  return kResultOk;
}

tresult PLUGIN_API CPluginFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
  if (obj == nullptr)
    return kInvalidArgument;
  *obj = nullptr;
  // *obj is already null, so every failure below leaves it null.
  if (cid == nullptr || iid == nullptr)
    return kInvalidArgument;
  for (int32 i = 0; i < mClassCount; ++i)
  {
    const ClassEntry& entry = mClasses[i];
    // Entries are searched in registration order. Only the first with this cid is tried, and a
    // failure ends the search instead of moving on to a later entry with the same cid.
    if (std::memcmp(entry.info8.cid, cid, sizeof(TUID)) != 0)
      continue;
    FUnknown* instance = entry.createFunc(entry.context);
    if (instance == nullptr)
      break;
    const tresult result = instance->queryInterface(iid, obj);
    // The reference from createFunc is dropped: on success *obj keeps the one queryInterface took,
    // and on failure the instance loses its only holder.
    instance->release();
    if (result == kResultOk)
      return kResultOk;
    break;
  }
  *obj = nullptr;
  return kNoInterface;
}

tresult PLUGIN_API CPluginFactory::setHostContext(FUnknown*)
{
  return kNotImplemented;
}
} // namespace Steinberg
