// The web client in the browser: each request is one of emscripten's fetches (XMLHttpRequest
// underneath), answered into memory. The browser calls back between frames; the callbacks only
// note what happened, and poll() hands finished requests over in the frame, as the desktop's does.
// Redirects, TLS, compression and name lookups are the browser's; a request to another origin
// needs that server to allow it (CORS).
#include "engine/web/web_client.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>

#include "engine/core/log.h"
#include "engine/web/http_text.h"

namespace engine {
namespace {

long g_secondMilliseconds = 1000;

}  // namespace

// One fetch and what its callbacks noted. The callbacks write only here; the request itself is
// changed in the frame, by poll() and finish().
struct WebClient::Transfer {
  uint64_t id = 0;
  std::weak_ptr<WebRequest> request;
  emscripten_fetch_t* fetch = nullptr;
  std::string method;
  std::string body;  // a copy: the fetch reads it until the request is sent
  // Names and values in turn. The pointers in headerList lead into these strings and end with a
  // null.
  std::vector<std::string> headerWords;
  std::vector<const char*> headerList;
  std::string saveFile;
  uint64_t bodyLimit = 0;
  double startedMs = 0;
  int timeoutSeconds = 0;
  // What the callbacks noted.
  bool finished = false;
  bool failed = false;
  bool overLimit = false;
  long status = 0;
  std::string statusText;
  std::string received;
  std::vector<std::pair<std::string, std::string>> headers;
  uint64_t downloadNow = 0, downloadTotal = 0;

  ~Transfer() { close(); }

  // Transfers the callbacks may still reach; a closed one is taken out first, since closing a
  // running fetch calls its error callback at once.
  static std::set<Transfer*>& live() {
    static std::set<Transfer*> transfers;
    return transfers;
  }

  // Can run twice, from a callback and again from ~Transfer; the cleared pointer makes the second
  // run harmless.
  void close() {
    live().erase(this);
    if (fetch) emscripten_fetch_close(fetch);
    fetch = nullptr;
  }

  // userData may point at a Transfer that is already destroyed, so its address is looked up in
  // live() before it is read. The fetch is compared too, since a new Transfer can get an old one's
  // address.
  static Transfer* of(emscripten_fetch_t* fetch) {
    auto* t = static_cast<Transfer*>(fetch->userData);
    return live().count(t) && t->fetch == fetch ? t : nullptr;
  }

  void takeHeaders() {
    const size_t length = emscripten_fetch_get_response_headers_length(fetch);
    if (length == 0) return;
    // One byte more for the closing zero. It ends up as a last line without a colon and is skipped
    // like a blank one.
    std::string text(length + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    size_t at = 0;
    while (at < text.size()) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(at, end - at);
      if (size_t colon = line.find(':'); colon != std::string::npos)
        headers.emplace_back(http_text::trim(line.substr(0, colon)), http_text::trim(line.substr(colon + 1)));
      at = end + 1;
    }
  }

  // Copies what is needed out of the fetch before close() gives it up, which is why takeHeaders()
  // must run first. The size limit applies only to answers kept as text; one meant for a file is
  // taken at any size.
  void done(emscripten_fetch_t* f, bool ok) {
    status = f->status;
    statusText = f->statusText;
    failed = !ok;
    if (f->numBytes > bodyLimit && saveFile.empty()) overLimit = true;
    else if (f->data && f->numBytes > 0) received.assign(f->data, static_cast<size_t>(f->numBytes));
    downloadNow = f->numBytes;
    takeHeaders();
    finished = true;
    close();
  }

  static void onSuccess(emscripten_fetch_t* f) {
    if (Transfer* t = of(f)) t->done(f, true);
  }
  static void onError(emscripten_fetch_t* f) {
    if (Transfer* t = of(f)) t->done(f, false);
  }
  static void onProgress(emscripten_fetch_t* f) {
    Transfer* t = of(f);
    if (!t) return;
    t->downloadNow = f->dataOffset + f->numBytes;
    t->downloadTotal = f->totalBytes;
    // Nothing past the limit is kept: the transfer ends here.
    if (t->saveFile.empty() && t->downloadNow > t->bodyLimit) {
      // The status and headers are not read on this path, so the request ends with response code 0
      // and the size error.
      t->overLimit = true;
      t->finished = true;
      t->close();
    }
  }
};

void WebClient::setTestTrust(const std::string&) {
  log::warning("web: the browser decides which certificates it trusts; the test trust file is not used");
}
void WebClient::setTestSecondMilliseconds(long milliseconds) { g_secondMilliseconds = milliseconds > 0 ? milliseconds : 1000; }

WebClient::WebClient() = default;

// Clearing transfers_ closes the fetches still running; their callbacks no longer find themselves
// in live() and do nothing.
WebClient::~WebClient() {
  for (auto& [id, transfer] : transfers_) {
    if (auto request = transfer->request.lock()) {
      request->client_ = nullptr;
      request->transfer_ = 0;
    }
  }
  transfers_.clear();
}

// A request is sent at most once, and a failure to start is noted in it before send() returns.
void WebClient::send(const std::shared_ptr<WebRequest>& request) {
  if (!request || request->sent_) return;
  request->sent_ = true;
  auto transfer = std::make_unique<Transfer>();
  Transfer& t = *transfer;
  t.id = nextId_++;
  t.request = request;
  t.bodyLimit = bodyLimit_;
  t.saveFile = request->saveFile;
  t.timeoutSeconds = request->timeoutSeconds;
  t.method = request->method.empty() ? "GET" : request->method;
  // A browser drops the body of a GET, so a GET with a body goes out as a POST.
  if (request->hasBody && t.method == "GET") t.method = "POST";
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // requestMethod is a fixed array, and the name must leave room for the closing zero that strcpy
  // writes.
  if (t.method.size() >= sizeof attr.requestMethod) {
    request->done_ = true;
    request->error_ = "the method " + t.method + " is not supported";
    return;
  }
  std::strcpy(attr.requestMethod, t.method.c_str());
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.onsuccess = &Transfer::onSuccess;
  attr.onerror = &Transfer::onError;
  attr.onprogress = &Transfer::onProgress;
  attr.userData = &t;
  if (t.timeoutSeconds > 0) attr.timeoutMSecs = static_cast<unsigned long>(t.timeoutSeconds) * g_secondMilliseconds;
  for (auto& [name, value] : request->headers) {
    t.headerWords.push_back(name);
    t.headerWords.push_back(value);
  }
  // Filled only after headerWords is complete: a growing vector may move its strings and leave
  // earlier pointers dangling.
  for (const std::string& word : t.headerWords) t.headerList.push_back(word.c_str());
  t.headerList.push_back(nullptr);
  attr.requestHeaders = t.headerList.data();
  if (t.method == "POST" || request->hasBody) {
    t.body = request->body;
    attr.requestData = t.body.data();
    attr.requestDataSize = t.body.size();
  }
  t.startedMs = emscripten_get_now();
  Transfer::live().insert(&t);
  t.fetch = emscripten_fetch(&attr, request->url.c_str());
  if (!t.fetch) {
    Transfer::live().erase(&t);
    request->done_ = true;
    request->error_ = "the request cannot be started";
    return;
  }
  request->client_ = this;
  request->transfer_ = t.id;
  // The fetch's userData stays valid, as the move changes the owner and not the Transfer's
  // address.
  transfers_[t.id] = std::move(transfer);
}

// Erasing runs ~Transfer, which closes the fetch; an unknown id changes nothing.
void WebClient::stop(uint64_t id) { transfers_.erase(id); }

void WebClient::poll() {
  if (transfers_.empty()) return;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer& t = *it->second;
    auto request = t.request.lock();
    // Requests nobody holds any more are not worth finishing.
    if (!request) {
      it = transfers_.erase(it);
      continue;
    }
    // finish() erases this entry, so the iterator moves on first.
    ++it;
    if (t.finished) {
      finish(t, 0);
      continue;
    }
    request->downloadedBytes_ = t.downloadNow;
    if (t.downloadTotal > 0)
      request->downloadProgress_ = std::min(0.999f, static_cast<float>(t.downloadNow) / static_cast<float>(t.downloadTotal));
  }
}

void WebClient::finish(Transfer& t, int) {
  const uint64_t id = t.id;
  auto request = t.request.lock();
  if (request) {
    std::string error;
    // Counted in the same seconds as the timeout: at 100 ms each, 500 ms make 5 s. A failure
    // without an error status is called a timeout when at least the allowed time has passed.
    const double elapsedSeconds = (emscripten_get_now() - t.startedMs) / static_cast<double>(g_secondMilliseconds);
    if (t.overLimit && t.saveFile.empty())
      error = "the answer is larger than " + std::to_string(t.bodyLimit) + " bytes; cut off";
    else if (t.failed && t.status >= 400)
      error = "HTTP status " + std::to_string(t.status) + (t.statusText.empty() ? "" : " " + t.statusText);
    else if (t.failed && t.timeoutSeconds > 0 && elapsedSeconds >= t.timeoutSeconds)
      error = "timed out after " + std::to_string(t.timeoutSeconds) + " s";
    else if (t.failed)
      error = "the request failed (no answer: the server cannot be reached, or it does not allow this page)";
    if (error.empty() && !t.saveFile.empty()) {
      // The answer replaces the file only whole, through a sibling, as on the desktop.
      const std::string part = t.saveFile + ".part";
      FILE* file = std::fopen(part.c_str(), "wb");
      // An empty answer counts as written, 0 of 0 bytes, and leaves an empty file. The close is
      // checked too, because buffered bytes may fail only then.
      bool written = file && std::fwrite(t.received.data(), 1, t.received.size(), file) == t.received.size();
      if (file && std::fclose(file) != 0) written = false;
      std::error_code failed;
      if (written) std::filesystem::rename(part, t.saveFile, failed);
      if (!written || failed) {
        error = "cannot write the file " + t.saveFile;
        std::filesystem::remove(part, failed);
      }
      // An answer meant for a file is not also given as text, even if writing it failed. After an
      // HTTP error this block is skipped, so the server's error text still reaches text_.
      t.received.clear();
    }
    request->done_ = true;
    request->error_ = error;
    request->responseCode_ = t.status;
    request->text_ = std::move(t.received);
    request->responseHeaders_ = std::move(t.headers);
    request->downloadedBytes_ = t.downloadNow;
    // Set to 1 after a failure as well; error_ tells whether the request succeeded.
    request->downloadProgress_ = 1;
    request->uploadProgress_ = 1;
    request->client_ = nullptr;
    request->transfer_ = 0;
  }
  // Destroys t, hence the id copied at the top.
  transfers_.erase(id);
}

}  // namespace engine
