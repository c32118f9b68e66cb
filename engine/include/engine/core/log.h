// The engine's log: every line goes to stderr (warnings and errors always, info with --verbose)
// and to an in-memory list that the scripted runner hands out with its `log` command.
#pragma once

#include <functional>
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
// Whether the calling thread's session (engine/core/context.h) writes its lines to stderr as well
// (on at start); a session whose lines are read back from the list turns it off.
void setSessionToStderr(bool on);
// Lines since the last call, each prefixed with its level ("warning: ...").
std::vector<std::string> takeRecent();
// How many lines have been written since start (lets a caller see whether an operation logged).
size_t lineCount();

// Also hands every line (without its level prefix) to `listener`, until removed by the returned
// id. A listener that writes to the log itself is not called again for that line.
using Listener = std::function<void(Level level, const std::string& line)>;
int addListener(Listener listener);
void removeListener(int id);

}  // namespace engine::log
