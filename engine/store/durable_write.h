// What follows a committed write to the store's file: on the desktop the commit is already on the
// disk; in the browser the file lives in memory and the page copies it to IndexedDB.
#pragma once

namespace engine::store_persistence {

void afterDurableWrite();

}  // namespace engine::store_persistence
