// One HTTP(S) request as the game sees it: what to send (method, address, headers, body, time
// limit, where the answer goes) and, once the web client has finished it, what came back. Every
// field is read and written on the main thread only; the client fills the answer in its poll.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class WebClient;

class WebRequest {
 public:
  // What to send. Changing these after send() has no effect.
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;              // sent as is (POST, PUT and uploads)
  bool hasBody = false;          // a body was set, even an empty one
  int timeoutSeconds = 0;        // whole seconds for the whole transfer; 0 is no limit
  std::string saveFile;          // when set, the answer streams into this file instead of memory

  // What came back.
  bool isDone() const { return done_; }
  bool isSent() const { return sent_; }
  // "" on success; otherwise why the request failed (transport, time-out, HTTP status, size).
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  // 0 to 1; while the size of the answer is unknown it stays 0 until the end.
  float downloadProgress() const { return downloadProgress_; }
  float uploadProgress() const { return uploadProgress_; }
  uint64_t downloadedBytes() const { return downloadedBytes_; }
  // The answer's body (empty for a file download and after release()).
  const std::string& text() const { return text_; }
  // The value of the first answer header of that name (any letter case), "" when absent.
  std::string responseHeader(const std::string& name) const;

  // Frees the answer and stops a transfer still running; the request reads as empty from then on.
  void release();
  bool released() const { return released_; }

 private:
  friend class WebClient;
  bool sent_ = false;
  bool done_ = false;
  bool released_ = false;
  std::string error_;
  long responseCode_ = 0;
  float downloadProgress_ = 0;
  float uploadProgress_ = 0;
  uint64_t downloadedBytes_ = 0;
  std::string text_;
  std::vector<std::pair<std::string, std::string>> responseHeaders_;
  WebClient* client_ = nullptr;
  uint64_t transfer_ = 0;
};

}  // namespace engine
