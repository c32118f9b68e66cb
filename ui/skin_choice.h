// Which skin the dog wears, made safe against stored values the game never writes: a selected
// skin that is not in the skin order table or not owned is replaced by the first owned skin of
// the table, and an owned list with no skin of the table gets back the first one, which every
// player starts with. Home and the shop repair the stored values before they show the dog, so
// the dog of the next level wears a skin that exists.
#pragma once

#include <string>

namespace skin_choice {

// The first skin of the order table that the player owns, or the table's first skin; "" only for
// an empty table.
std::string fallback();
// The stored selected skin when it is in the table and owned, else fallback().
std::string worn();
// Stores what worn() gives (and the first skin as owned when none of the table is), with a log
// line naming the caller for each value it had to change.
void repair(const char* caller);

}  // namespace skin_choice
