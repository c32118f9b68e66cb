// The engine's web client: every transfer of the game on one multi-transfer handle that the frame
// loop polls once per frame, on the main thread, just before the frame tasks run. Nothing waits
// for the network: a poll only moves the bytes that are ready, so a slow server costs no frame
// time, and a finished request is seen by the tasks of the same frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/web/web_request.h"

namespace engine {

class WebClient {
 public:
  // An answer held in memory is cut off past this size, with an error (file downloads excepted).
  static constexpr uint64_t kDefaultBodyLimit = 8u << 20;

  WebClient();
  ~WebClient();
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  // Starts the transfer. The client keeps the request only while someone else holds it: a
  // request nobody holds any more is stopped at the next poll.
  void send(const std::shared_ptr<WebRequest>& request);
  // Moves what is ready and finishes completed requests (the frame loop calls it).
  void poll();
  size_t inFlight() const { return transfers_.size(); }

  void setBodyLimit(uint64_t bytes) { bodyLimit_ = bytes; }
  uint64_t bodyLimit() const { return bodyLimit_; }

  // Test-only settings: trust this certificate file (a test server's own), and make one second of
  // a request's time limit last this many milliseconds (so a 20 s limit can be seen in a short test).
  static void setTestTrust(const std::string& certificateFile);
  static void setTestSecondMilliseconds(long milliseconds);

 private:
  friend class WebRequest;
  struct Transfer;
  void finish(Transfer& transfer, int result);
  void stop(uint64_t id);

  void* multi_ = nullptr;
  uint64_t nextId_ = 1;
  uint64_t bodyLimit_ = kDefaultBodyLimit;
  std::map<uint64_t, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace engine
