// Skin choice repair.
#include "ui/skin_choice.h"

#include <algorithm>

#include "engine/core/log.h"
#include "foundation/common.h"
#include "foundation/player_data.h"

namespace skin_choice {
namespace {

// Settles the worn skin from the order table and two stored values, the owned list and the
// selection. worn and fallback only read; repair writes back what they give, and mends the owned
// list before the selection because worn reads that list afresh.
bool inTable(const std::string& id) {
  const auto& table = Common::get().piFuJieSuoShunXu;
  return std::find(table.begin(), table.end(), id) != table.end();
}

}  // namespace

std::string fallback() {
  const std::string owned = PlayerData::getYiJieSuoPiFu();
  // The table's order decides, not the owned list's: with a table of A, B, C and C and B owned,
  // the result is B.
  for (const std::string& id : Common::get().piFuJieSuoShunXu)
    if (PlayerData::listContains(owned, id)) return id;
  return Common::get().piFuJieSuoShunXu.empty() ? std::string() : Common::get().piFuJieSuoShunXu.front();
}

std::string worn() {
  const std::string selected = PlayerData::getDangQianXuanZePiFu();
  if (inTable(selected) && PlayerData::listContains(PlayerData::getYiJieSuoPiFu(), selected)) return selected;
  return fallback();
}

void repair(const char* caller) {
  // Without a table there is nothing to check against, and front() on an empty vector is
  // undefined.
  if (Common::get().piFuJieSuoShunXu.empty()) return;
  const std::string owned = PlayerData::getYiJieSuoPiFu();
  const std::string& first = Common::get().piFuJieSuoShunXu.front();
  // fallback gives the table's first skin even when it is not owned, so an unowned result means
  // that no skin of the table is owned.
  if (!PlayerData::listContains(owned, fallback())) {
    engine::log::warning(std::string(caller) + ": the stored skins \"" + owned + "\" hold none of the skin table; \"" +
                         first + "\" is owned again");
    PlayerData::setYiJieSuoPiFu(PlayerData::appendToList(owned, first));
  }
  const std::string selected = PlayerData::getDangQianXuanZePiFu();
  const std::string wear = worn();
  if (selected == wear) return;
  engine::log::warning(std::string(caller) + ": the selected skin \"" + selected +
                       "\" is not an owned skin of the table; wearing \"" + wear + "\"");
  PlayerData::setDangQianXuanZePiFu(wear);
}

}  // namespace skin_choice
