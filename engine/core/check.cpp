// The stop for programmer errors: one line on stderr, then abort (a debugger or a core dump shows
// the caller).
#include "engine/core/check.h"

#include <cstdio>
#include <cstdlib>

namespace engine::detail {

void programmerError(const char* rule, const char* file, int line) {
  std::fprintf(stderr, "engine: programmer error: %s (%s:%d)\n", rule, file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace engine::detail
