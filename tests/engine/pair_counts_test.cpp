// The touching-pairs table against an ordered map doing the same counting: long runs of adds
// and removes over a few hundred pairs make it grow and shift entries back over every gap.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>
#include <vector>

#include "engine/physics/pair_counts.h"

namespace {

TEST(PairCounts, CountsLikeAMapThroughGrowthAndRemovals) {
  std::vector<int> records(40);
  std::mt19937 random(7);
  std::uniform_int_distribution<size_t> pick(0, records.size() - 1);
  engine::PairCounts table;
  std::map<std::pair<const void*, const void*>, int> expected;
  for (int round = 0; round < 20000; ++round) {
    const void* a = &records[pick(random)];
    const void* b = &records[pick(random)];
    if (random() % 3 != 0) {
      const int count = table.add(a, b);
      EXPECT_EQ(count, ++expected[std::make_pair(a, b)]);
    } else {
      table.remove(a, b);
      auto it = expected.find(std::make_pair(a, b));
      if (it != expected.end() && --it->second == 0) expected.erase(it);
    }
    ASSERT_EQ(table.size(), expected.size()) << "round " << round;
  }
  // Every pair still held answers with its own count, and (a, b) is not (b, a).
  for (const auto& [pair, count] : expected) EXPECT_EQ(table.add(pair.first, pair.second), count + 1);
  int unheld = 0;
  for (const void* a : {static_cast<const void*>(&records[0]), static_cast<const void*>(&records[1])})
    for (const auto& r : records)
      if (!expected.count(std::make_pair(a, static_cast<const void*>(&r)))) {
        table.remove(a, &r);  // a pair not held is left alone
        ++unheld;
      }
  EXPECT_GT(unheld, 0);
  EXPECT_EQ(table.size(), expected.size());
}

}  // namespace
