// The engine's log: every line goes to stderr (warnings and errors always, info with --verbose)
// and to an in-memory list that the scripted runner hands out with its `log` command.
#pragma once

#include <string>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

void write(Level level, const std::string& line);
inline void info(const std::string& line) { write(Level::Info, line); }
inline void warning(const std::string& line) { write(Level::Warning, line); }
inline void error(const std::string& line) { write(Level::Error, line); }

void setVerbose(bool verbose);
bool verbose();
// Lines since the last call, each prefixed with its level ("warning: ...").
std::vector<std::string> takeRecent();
// How many lines have been written since start (lets a caller see whether an operation logged).
size_t lineCount();

}  // namespace engine::log
