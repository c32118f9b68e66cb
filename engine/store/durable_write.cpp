// The desktop: SQLite's commit reached the file; nothing more to do.
#include "engine/store/durable_write.h"

namespace engine::store_persistence {

void afterDurableWrite() {}

}  // namespace engine::store_persistence
