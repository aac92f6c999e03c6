// Guarded creation when memory runs out: CreatePlugin answers null, no exception
// reaches its caller, and the next creation succeeds. This program replaces the
// global allocator so that one chosen allocation fails; the very first creation
// in the process, which also makes the creation lock, is among the cases.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "Pelmor.h"

namespace
{

// Allocations still allowed before the one that fails; -1: none fails.
std::atomic<long> gAllocationsBeforeFailure{-1};
std::atomic<bool> gFailed{false};

// Makes CreatePlugin's n-th allocation (counting from 0) fail. True when it failed,
// false when the creation needed fewer allocations.
bool CreateWithFailingAllocation(long n, std::unique_ptr<Pelmor>& made)
{
  gFailed = false;
  gAllocationsBeforeFailure = n;
  EXPECT_NO_THROW(made.reset(CreatePlugin(iplug::InstanceInfo{}))) << n;
  gAllocationsBeforeFailure = -1;
  return gFailed;
}

static_assert(alignof(Pelmor) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "Pelmor uses the plain operator new");

TEST(PelmorCreationFailureTest, CreationWithoutMemoryGivesNullAndLeavesTheLockFree)
{
  std::unique_ptr<Pelmor> made;
  // The first creation in this process: nothing can be allocated.
  ASSERT_TRUE(CreateWithFailingAllocation(0, made));
  EXPECT_EQ(made, nullptr);
  made.reset(CreatePlugin(iplug::InstanceInfo{}));
  ASSERT_NE(made, nullptr);

  // Every allocation of a construction in turn.
  long n = 0;
  for (; n < 100000 && CreateWithFailingAllocation(n, made); ++n)
    EXPECT_EQ(made, nullptr) << n;
  EXPECT_GT(n, 0);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetParam(kLink)->Value(), 1.0);
}

} // namespace

// The replacement allocator below hands out malloc'd blocks and frees them itself.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
  long left = gAllocationsBeforeFailure.load();
  while (left >= 0 && !gAllocationsBeforeFailure.compare_exchange_weak(left, left - 1))
  {
  }
  if (left == 0)
  {
    gFailed = true;
    throw std::bad_alloc();
  }
  if (void* p = std::malloc(size != 0 ? size : 1))
    return p;
  throw std::bad_alloc();
}

void* operator new[](std::size_t size)
{
  return operator new(size);
}

void operator delete(void* p) noexcept
{
  std::free(p);
}

void operator delete[](void* p) noexcept
{
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
  std::free(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
  std::free(p);
}
