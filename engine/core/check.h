// Programmer errors at the engine's API boundary stop the program at once, in every build, naming
// the broken rule: they are mistakes in the calling code, and going on would corrupt the scene
// tree. Bad data never comes here; it is logged and skipped.
#pragma once

namespace engine::detail {
[[noreturn]] void programmerError(const char* rule, const char* file, int line);
}

#define ENGINE_EXPECT(condition, rule) \
  ((condition) ? void(0) : ::engine::detail::programmerError(rule, __FILE__, __LINE__))
