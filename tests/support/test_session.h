// A session of a test's own (engine/core/context.h), bound for the fixture's life: the store, the
// configuration, the log and the events record start fresh, with no reset by hand. Declared
// before the fixture's engine, so the engine is the session's. The record is on, as in every
// test process (tests/main.cpp).
#pragma once

#include "engine/core/context.h"
#include "engine/core/events.h"

namespace test_support {

struct TestSession {
  TestSession() { engine::events::setRecording(true); }
  engine::Context context;
  engine::Context::Scope bind{context};
};

}  // namespace test_support
