// The web client on libcurl's multi interface: non-blocking connects, TLS and name lookups (the
// threaded resolver), one curl_multi_perform per frame. Answers go to memory up to a limit, or
// to a file through a temporary sibling that replaces the target only when the transfer succeeded.
#include "engine/web/web_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "engine/core/log.h"
#include "engine/web/http_text.h"

namespace engine {
namespace {

// Handed to curl as CURLOPT_CAINFO when a request is sent. All clients share it, and a change
// leaves transfers already running as they were.
std::string g_testTrust;
// Length of one timeout second. With 100, a request timeout of 5 s becomes 500 ms.
long g_secondMilliseconds = 1000;

// Every client's constructor comes through here, because curl's global setup must precede its
// other calls and should happen once, even with clients on several threads.
void initialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

// One running request. Curl holds raw pointers to this object and its buffers, so it must stay at
// one address until its easy handle has left the multi handle and been cleaned up.
struct WebClient::Transfer {
  uint64_t id = 0;
  // Weak, so a transfer does not keep its request alive; poll() drops the transfer once the caller
  // has let go.
  std::weak_ptr<WebRequest> request;
  CURL* easy = nullptr;
  curl_slist* headerList = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  std::string body;        // a copy: the request's may change or go while the transfer runs
  std::string received;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string statusLine;
  FILE* file = nullptr;
  std::string partFile;
  std::string saveFile;
  uint64_t bodyLimit = 0;
  bool overLimit = false;
  bool writeFailed = false;
  uint64_t downloaded = 0;
  curl_off_t downloadTotal = 0, downloadNow = 0, uploadTotal = 0, uploadNow = 0;

  // The easy handle goes first because it still refers to the header list. A file still open here
  // was never completed by finish(), so the partial file is deleted and the target stays as it
  // was.
  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
    if (headerList) curl_slist_free_all(headerList);
    if (file) {
      std::fclose(file);
      std::error_code ignored;
      std::filesystem::remove(partFile, ignored);
    }
  }

  // Accepting fewer bytes than offered makes curl end the transfer with a write error; the two
  // flags let finish() tell the causes apart.
  static size_t onBody(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    if (t.file) {
      if (std::fwrite(data, 1, n, t.file) != n) {
        t.writeFailed = true;
        return 0;
      }
    } else {
      // A piece that would pass the limit is refused whole: with a limit of 10 and 8 bytes held, 2
      // more fit but 3 do not.
      if (t.received.size() + n > t.bodyLimit) {
        t.overLimit = true;
        return 0;  // curl ends the transfer with a write error; nothing past the limit is kept
      }
      t.received.append(data, n);
    }
    t.downloaded += n;
    return n;
  }

  // Curl passes one header line per call. Only the first colon splits it, so a URL in a value
  // keeps its own colons; the blank line ending a block has none and is skipped.
  static size_t onHeader(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    const size_t n = size * count;
    std::string line(data, n);
    if (line.rfind("HTTP/", 0) == 0) {
      // A new status line (after a redirect or a 100 Continue) starts a new header block.
      t.statusLine = http_text::trim(line);
      t.headers.clear();
    } else if (size_t colon = line.find(':'); colon != std::string::npos) {
      t.headers.emplace_back(http_text::trim(line.substr(0, colon)), http_text::trim(line.substr(colon + 1)));
    }
    return n;
  }

  // A total of 0 means curl does not know it yet, and poll() then leaves the progress alone.
  // Returning 0 lets the transfer go on.
  static int onProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow) {
    auto& t = *static_cast<Transfer*>(self);
    t.downloadTotal = dlTotal;
    t.downloadNow = dlNow;
    t.uploadTotal = ulTotal;
    t.uploadNow = ulNow;
    return 0;
  }
};

void WebClient::setTestTrust(const std::string& certificateFile) { g_testTrust = certificateFile; }
void WebClient::setTestSecondMilliseconds(long milliseconds) { g_secondMilliseconds = milliseconds > 0 ? milliseconds : 1000; }

WebClient::WebClient() {
  initialiseCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) log::error("web: the transfer handle cannot be made; every request will fail");
}

// Requests may outlive the client, so each loses its pointer to it. Then curl's order of teardown
// applies: easy handles out, easy handles cleaned up (by ~Transfer), multi handle last.
WebClient::~WebClient() {
  for (auto& [id, transfer] : transfers_) {
    if (auto request = transfer->request.lock()) {
      request->client_ = nullptr;
      request->transfer_ = 0;
    }
    if (multi_ && transfer->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer->easy);
  }
  transfers_.clear();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

// A request is sent at most once, even if it failed. Until the last line this function owns the
// transfer, so an early return also frees the easy handle and removes any partial file, and the
// request is already done, with an error, when send() returns.
void WebClient::send(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->sent_) return;
  request->sent_ = true;
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = nextId_++;
  t.request = request;
  t.bodyLimit = bodyLimit_;
  auto failNow = [&](const std::string& why) {
    request->done_ = true;
    request->error_ = why;
  };
  if (!multi_ || !(t.easy = curl_easy_init())) return failNow("the web client is not available");
  if (!request->saveFile.empty()) {
    t.saveFile = request->saveFile;
    t.partFile = request->saveFile + ".part";
    t.file = std::fopen(t.partFile.c_str(), "wb");
    if (!t.file) return failNow("cannot write the file " + request->saveFile);
  }
  CURL* e = t.easy;
  curl_easy_setopt(e, CURLOPT_URL, request->url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  // A redirect never takes a request from https down to plain http (its query may be signed).
  const bool secure = request->url.rfind("https://", 0) == 0;
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
  // A file URL is accepted only as the address asked for: neither redirect list above has it.
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
  curl_easy_setopt(e, CURLOPT_XFERINFODATA, &t);
  if (!g_testTrust.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, g_testTrust.c_str());
  if (request->timeoutSeconds > 0)
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(request->timeoutSeconds) * g_secondMilliseconds);
  const std::string method = request->method;
  if (method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else if (method == "POST" || request->hasBody) {
    t.body = request->body;
    curl_easy_setopt(e, CURLOPT_POST, 1L);
    // Curl keeps this pointer instead of copying the bytes, hence t.body. The explicit size below
    // lets the body contain zero bytes.
    curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.body.size()));
    // Changes only the verb: a PUT with a body is sent the way a POST is, but named PUT.
    if (method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method != "GET") {
    curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, method.c_str());
  }
  // curl would otherwise wait a second for a "100 Continue" before sending a larger body.
  t.headerList = curl_slist_append(t.headerList, "Expect:");
  for (auto& [name, value] : request->headers)
    t.headerList = curl_slist_append(t.headerList, (name + ": " + value).c_str());
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) return failNow("the request cannot be started");
  // Linked only once curl has accepted the handle, so a request that failed to start never refers
  // to a transfer.
  request->client_ = this;
  request->transfer_ = t.id;
  // Moving the unique_ptr leaves the Transfer itself in place, so the pointers curl was given stay
  // valid.
  transfers_[t.id] = std::move(transfer);
}

// The id of a transfer that has already finished is not found and is ignored.
void WebClient::stop(uint64_t id) {
  auto found = transfers_.find(id);
  if (found == transfers_.end()) return;
  if (found->second->easy) curl_multi_remove_handle(static_cast<CURLM*>(multi_), found->second->easy);
  transfers_.erase(found);
}

void WebClient::poll() {
  if (!multi_ || transfers_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  // Requests nobody holds any more are not worth finishing.
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    if (it->second->request.expired()) {
      curl_multi_remove_handle(multi, it->second->easy);
      it = transfers_.erase(it);
    } else {
      ++it;
    }
  }
  int running = 0;
  curl_multi_perform(multi, &running);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
    // The message does not survive removing its handle, which finish() does, so the result is
    // passed by value.
    if (t) finish(*t, message->data.result);
  }
  // Finished transfers have left transfers_ by now, so their final values are not overwritten. The
  // cap keeps 1 for finish(): 9999 of 10000 bytes shows as 0.999.
  for (auto& [id, t] : transfers_) {
    auto request = t->request.lock();
    if (!request) continue;
    request->downloadedBytes_ = t->downloaded;
    if (t->downloadTotal > 0)
      request->downloadProgress_ = std::min(0.999f, static_cast<float>(t->downloadNow) / static_cast<float>(t->downloadTotal));
    if (t->uploadTotal > 0)
      request->uploadProgress_ = std::min(0.999f, static_cast<float>(t->uploadNow) / static_cast<float>(t->uploadTotal));
  }
}

void WebClient::finish(Transfer& t, int result) {
  // Copied because the erase at the end destroys t.
  const uint64_t id = t.id;
  auto request = t.request.lock();
  if (request) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    std::string error;
    // The flags go first, since curl would report both cases as a plain write error. To curl a 404
    // is a successful transfer, so the status is checked last; a body held in memory still reaches
    // text_.
    if (t.overLimit)
      error = "the answer is larger than " + std::to_string(t.bodyLimit) + " bytes; cut off";
    else if (t.writeFailed)
      error = "cannot write the file " + t.saveFile;
    else if (result != CURLE_OK)
      error = std::string(curl_easy_strerror(static_cast<CURLcode>(result))) + (t.errorText[0] ? std::string(": ") + t.errorText : "");
    else if (status >= 400)
      error = t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine;
    // Closing writes out buffered bytes and can fail, so it is checked before the rename. With
    // t.file cleared, ~Transfer does not close it again. After an error the partial file goes and
    // the old target remains.
    if (t.file) {
      const bool closed = std::fclose(t.file) == 0;
      t.file = nullptr;
      std::error_code failed;
      if (error.empty() && !closed) error = "cannot write the file " + t.saveFile;
      if (error.empty()) std::filesystem::rename(t.partFile, t.saveFile, failed);
      if (failed) error = "cannot write the file " + t.saveFile + ": " + failed.message();
      if (!error.empty()) std::filesystem::remove(t.partFile, failed);
    }
    request->done_ = true;
    request->error_ = error;
    request->responseCode_ = status;
    request->text_ = std::move(t.received);
    request->responseHeaders_ = std::move(t.headers);
    request->downloadedBytes_ = t.downloaded;
    request->downloadProgress_ = 1;
    request->uploadProgress_ = 1;
    request->client_ = nullptr;
    request->transfer_ = 0;
  }
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), t.easy);
  transfers_.erase(id);
}

}  // namespace engine
