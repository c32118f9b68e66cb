// The level a stored current level number plays.
#include "foundation/level_choice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "foundation/common.h"
#include "foundation/player_data.h"
#include "engine/core/context.h"
#include "foundation/scene_names.h"

namespace level_choice {
namespace {
// The stored number the stand-in level was last logged for: one line a session, not one per start.
struct LoggedStandIn {
  // 0 means nothing has been logged yet; it can't clash with a level, as level numbers start at 1.
  int number = 0;
};
}  // namespace

bool hasTemplate(const std::string& id) {
  return !engine::findResource(scene_names::levelTemplate(id), {".json"}).empty();
}

int playableNumber(const char* caller) {
  const auto& table = Common::get().guanQiaPaiXu;
  const int count = static_cast<int>(table.size());
  if (count == 0) {
    engine::log::error(std::string(caller) + ": the level order table is empty; no level");
    return 0;
  }
  const int stored = PlayerData::getNowGuanQiaID();
  // The clamp needs count to be at least 1, which the early return ensures. In a table of 40
  // levels a stored 0 becomes 1 and a stored 57 becomes 40.
  const int number = std::clamp(stored, 1, count);
  if (number != stored) {
    engine::log::warning(std::string(caller) + ": the stored level number " + std::to_string(stored) +
                         " is outside the " + std::to_string(count) + " levels of the order table; level " +
                         std::to_string(number) + " is stored instead");
    PlayerData::setNowGuanQiaID(number);
  }
  if (hasTemplate(table[number - 1])) return number;
  int standIn = 0;
  // Level numbers start at 1 and table indexes at 0, hence n - 1. If level 5 has no template but 3
  // and 6 do, this loop finds 3, and the loop after it ends at once because standIn is set.
  for (int n = number - 1; n >= 1 && !standIn; --n)
    if (hasTemplate(table[n - 1])) standIn = n;
  for (int n = number + 1; n <= count && !standIn; ++n)
    if (hasTemplate(table[n - 1])) standIn = n;
  if (!standIn) {
    engine::log::error(std::string(caller) + ": no level of the order table has a template; no level");
    return 0;
  }
  // The reference reaches into the session's state, so the new number is remembered there. Only
  // the last number is kept, so moving to another level without a template logs again.
  if (int& logged = engine::Context::current().state<LoggedStandIn>().number; logged != number) {
    logged = number;
    engine::log::warning(std::string(caller) + ": level " + std::to_string(number) + " (\"" + table[number - 1] +
                         "\") has no template yet; level " + std::to_string(standIn) +
                         " is played, and the stored level number stays " + std::to_string(number));
  }
  return standIn;
}

}  // namespace level_choice
