// Which level the stored current level number plays. Its writers keep it inside the level order
// table, but a hand-edited store, an older build or a shorter remote order can leave any number
// there, and a level of the table may have no template yet: either would open an empty board with
// no title at every start. Start-game and next-level both go through here.
#pragma once

#include <string>

namespace level_choice {

// Whether the level id has a template among the resources.
bool hasTemplate(const std::string& id);

// The stored number, clamped into 1…table length (stored back, with a log line, when it was
// outside); when that level has no template, the nearest level below it that has one, else the
// nearest above (logged once a run, and not stored: the player's place in the table is kept for
// when the level arrives). 0, logged, when no level of the table has a template.
int playableNumber(const char* caller);

}  // namespace level_choice
