// The player's stored lists and numbers as a hand-edited or older store may hold them: unlocked
// levels, stars per level, owned and selected skins, the current level and coins, read back by the
// list helpers and the game's readers that repair them (skin choice, level choice, a new score).
// Input: the four stored texts and a number text, NUL between them.
#include <cstring>

#include "foundation/level_choice.h"
#include "foundation/player_data.h"
#include "tests/fuzz/fuzz_game.h"
#include "ui/node_jieSuan.h"
#include "ui/skin_choice.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::game();
  const std::vector<std::string> p = fuzz::parts(data, size, 5);
  PlayerData::setYiJieSuoGuanQia(p[0]);
  PlayerData::setGuanQiaDeFen(p[1]);
  PlayerData::setYiJieSuoPiFu(p[2]);
  PlayerData::setDangQianXuanZePiFu(p[3]);
  const std::optional<int32_t> number = PlayerData::listNumber(p[4]);
  PlayerData::setNowGuanQiaID(number.value_or(1));
  PlayerData::setJinBi(number.value_or(0));

  for (const std::string& stored : {p[0], p[1], p[2], p[3]}) {
    std::vector<std::string> entries = PlayerData::splitList(stored);
    for (const std::string& entry : entries) PlayerData::listNumber(entry);
    // Looking up every entry would split the list once per entry: a few hundred entries made the
    // target quadratic (a few hundred inputs a second). The first and last entries and the number
    // text (present or missing) take the lookup through the same code.
    if (!entries.empty()) {
      PlayerData::listContains(stored, entries.front());
      PlayerData::listContains(stored, entries.back());
    }
    PlayerData::listContains(stored, p[4]);
    PlayerData::joinList(entries);
    PlayerData::appendToList(stored, p[4]);
  }
  level_choice::playableNumber("fuzz");
  skin_choice::worn();
  skin_choice::repair("fuzz");
  node_jieSuan::withScore(PlayerData::getGuanQiaDeFen(), number.value_or(1), 3);
  PlayerData::addJinBi(number.value_or(0));
  fuzz::forgetLog();
  return 0;
}
