// Where the game's resources and the player's data live.
#pragma once

#include <initializer_list>
#include <string>

namespace engine {

// The resource folder (content/). Set by the app's --content-dir; defaults to the build's.
const std::string& contentRoot();
void setContentRoot(std::string dir);

// The data folder: --data-dir, else $BUZZPAW_DATA_DIR, else $XDG_DATA_HOME/buzzpaw, else
// ~/.local/share/buzzpaw. Created on first use.
const std::string& dataDir();
void setDataDir(std::string dir);

// The file for a resource path without extension, trying each extension in order
// ("Img/a" → "<root>/Img/a.png"); empty when none exists or the path tries to leave the folder.
std::string findResource(const std::string& path, std::initializer_list<const char*> extensions);

}  // namespace engine
