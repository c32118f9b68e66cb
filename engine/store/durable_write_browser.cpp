// The browser: the store's file is in emscripten's IndexedDB-backed folder, which reaches
// IndexedDB only when the page syncs it. The page (web/pre.js) coalesces requests: one sync at a
// time, and one more after it when writes came in meanwhile.
#include "engine/store/durable_write.h"

#include <emscripten.h>

namespace engine::store_persistence {

void afterDurableWrite() {
  EM_ASM({
    if (Module.buzzpawSyncStore) Module.buzzpawSyncStore();
  });
}

}  // namespace engine::store_persistence
