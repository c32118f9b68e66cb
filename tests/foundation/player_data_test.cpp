// The coin balance: payments add to it and stop at the ends of the stored range instead of
// wrapping round.
#include <cstdint>
#include <limits>

#include "foundation/player_data.h"
#include "tests/foundation/foundation_fixture.h"

namespace {

class PlayerDataTest : public FoundationTest {};

TEST_F(PlayerDataTest, CoinPaymentsSaturateAtTheEndsOfTheStoredRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  struct Case {
    int32_t balance, amount, expected;
  };
  for (const Case& c : {Case{50, 20, 70}, Case{kMax - 7, 20, kMax}, Case{kMax, kMax, kMax}, Case{kMax, 0, kMax},
                        Case{kMin + 1, -5, kMin}}) {
    PlayerData::setJinBi(c.balance);
    EXPECT_EQ(PlayerData::addJinBi(c.amount), c.expected) << c.balance << " + " << c.amount;
    EXPECT_EQ(PlayerData::getJinBi(), c.expected) << "stored";
  }
  EXPECT_EQ(PlayerData::saturate(int64_t{kMax} * 3), kMax);
  EXPECT_EQ(PlayerData::saturate(int64_t{kMin} * 2), kMin);
  EXPECT_EQ(PlayerData::saturate(-12), -12);
}

}  // namespace
