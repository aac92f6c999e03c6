// Guarded creation: instances made at the same moment on several threads are
// complete and independent.
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "PelmorTestHost.h"

namespace
{

TEST(PelmorCreationTest, ConcurrentCreationsGiveCompleteIndependentInstances)
{
  constexpr int kThreads = 4;
  constexpr int kPerThread = 8;
  // Each thread appends only to its own vector made[t], so the threads never share a container;
  // every thread is joined before any result is read.
  std::vector<std::unique_ptr<Pelmor>> made[kThreads];
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&made, t] {
      for (int i = 0; i < kPerThread; ++i)
        made[t].emplace_back(CreatePlugin(iplug::InstanceInfo{}));
    });
  for (std::thread& thread : threads)
    thread.join();

  std::vector<Pelmor*> all;
  for (auto& list : made)
    for (auto& plugin : list)
    {
      ASSERT_NE(plugin, nullptr);
      ASSERT_EQ(plugin->NParams(), kNumParams);
      for (int i = 0; i < kNumParams; ++i)
        EXPECT_EQ(plugin->GetParam(i)->Value(), plugin->GetParam(i)->GetDefault());
      all.push_back(plugin.get());
    }
  // Moving the first instance to step 3 must leave every other instance at the default step 10,
  // whose member copy is 0.0. This shows that instances share no parameter or copy state.
  all.front()->GetParam(kMidGainLeft)->Set(3);
  all.front()->OnParamChange(kMidGainLeft);
  for (size_t i = 1; i < all.size(); ++i)
  {
    EXPECT_EQ(all[i]->GetParam(kMidGainLeft)->Value(), 10.0);
    EXPECT_EQ(pelmor_test::PelmorTestAccess::MemberCopy(*all[i], kMidGainLeft), 0.0);
  }
}

} // namespace
