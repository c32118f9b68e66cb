// What the game runs on: the platform name and whether this is the development host (the
// editor on a desktop), where ads, analytics and host calls are skipped.
#pragma once

#include <string>

namespace engine::platform {

enum class Kind { Desktop, Android };

Kind kind();
void setKind(Kind kind);
bool isAndroid();
// The development host: the editor on a desktop machine.
bool isEditor();
void setEditor(bool editor);

}  // namespace engine::platform
