// A foundation test with the reference server (tools/refserver) on the loopback, shared by every
// suite that talks to it: the web layer, the reward backend, the network faults.
#pragma once

#include <chrono>
#include <thread>

#include "foundation/common.h"
#include "tests/foundation/foundation_fixture.h"
#include "tests/support/reference_server.h"

class ServedTest : public FoundationTest {
 protected:
  // Frames of game time, with a little wall time between them for the network, until done() or
  // the wall-clock limit.
  template <class Pred>
  bool pump(Pred done, double seconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      engine.frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  test_support::ReferenceServer server{Common::get().appId, Common::get().appKey};
};
