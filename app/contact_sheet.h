// The contact sheet (`buzzpaw --contact-sheet DIR [ID…]`): every level's opening frame with its
// hint shown, titled with its number and id, twenty to a picture (DIR/levels_001-020.png, …), so
// a designer can review the levels by eye.
#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace app {

constexpr int kLevelsPerSheet = 20;

// The sheet's file name for the levels numbered first to last: "levels_021-040.png".
std::string sheetName(int first, int last);

// Non-zero when a level could not be shown or a sheet not written.
int runContactSheet(const Options& options);

}  // namespace app
