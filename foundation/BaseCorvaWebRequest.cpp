// The two task shapes: one wait (Get, Post, GetHeadFile: call back once the request is done) and
// polling (the others: report progress each frame, then the result once). A callback that throws
// ends its task with a log line; the frame loop never sees the exception.
#include "foundation/BaseCorvaWebRequest.h"

#include <exception>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/web/url_encoding.h"
#include "engine/web/web_client.h"

namespace {

// Runs a callback, catching what it throws; false when it failed.
template <class Fn>
bool guarded(const char* op, Fn&& fn) {
  // The result doubles as a task's "keep going" answer: a progress callback that throws gives
  // false, which ends the polling, so the result callback is not run afterwards. Callers that are
  // finishing anyway ignore it.
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    engine::log::warning(std::string("CorvaWebRequest.") + op + ": the callback failed: " + e.what());
  } catch (...) {
    // Catches thrown values that do not derive from std::exception, which carry no what() to log.
    engine::log::warning(std::string("CorvaWebRequest.") + op + ": the callback failed");
  }
  return false;
}

}  // namespace

// Only builds the request; nothing is transferred until it is passed to engine().web().send(). A
// negative timeout becomes 0, so -5 means no limit, just as 0 does.
WebRequestPtr BaseCorvaWebRequest::send(const std::string& method, const std::string& url, int timeout) {
  auto request = std::make_shared<engine::WebRequest>();
  request->method = method;
  request->url = url;
  request->timeoutSeconds = timeout > 0 ? timeout : 0;
  return request;
}

void BaseCorvaWebRequest::run(WebTask task) {
  // An empty task, or one that finishes on its first step, is never registered for later frames. A
  // request that is already done therefore calls back before the public method returns.
  if (!task || !task()) return;
  everyFrame(std::move(task));
}

BaseCorvaWebRequest::WebTask BaseCorvaWebRequest::oneWait(const char* op, WebRequestPtr request, WebRequestAction callback,
                                                          bool releaseAfter) {
  // The transfer starts when the task is built, not when it is first run. The lambda holds its own
  // pointer to the request, which keeps it alive while the task waits.
  engine().web().send(request);
  return [op, request, callback = std::move(callback), releaseAfter]() {
    if (!request->isDone()) return true;
    // The outcome is ignored on purpose of the next step: the release must happen even when the
    // callback threw. Releasing clears the answer's text and headers, so a callback of Get or
    // GetHeadFile has to copy what it wants to keep.
    if (callback) guarded(op, [&] { callback(request); });
    if (releaseAfter) request->release();
    return false;
  };
}

void BaseCorvaWebRequest::Get(const std::string& url, WebRequestAction callback, int timeout) {
  // The inner call picks the virtual overload that takes a request, so a subclass can replace the
  // waiting without rebuilding the request.
  run(Get(send("GET", url, timeout), std::move(callback)));
}

BaseCorvaWebRequest::WebTask BaseCorvaWebRequest::Get(WebRequestPtr request, WebRequestAction callback) {
  return oneWait("Get", std::move(request), std::move(callback), true);
}

void BaseCorvaWebRequest::Post(const std::string& url, const WebForm& form, WebRequestAction callback, int timeout) {
  WebRequestPtr request = send("POST", url, timeout);
  request->body = engine::encodePairs(form);
  // Set whatever the form holds, so an empty form is still marked as having a body. Body and
  // header must be complete before the builder below, because that is what sends the request.
  request->hasBody = true;
  request->headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  run(Post(request, std::move(callback)));
}

BaseCorvaWebRequest::WebTask BaseCorvaWebRequest::Post(WebRequestPtr request, WebRequestAction callback) {
  return oneWait("Post", std::move(request), std::move(callback), false);
}

void BaseCorvaWebRequest::GetHeadFile(const std::string& url, WebRequestAction callback, int timeout) {
  // Goes straight to oneWait, so unlike Get and Post it has no builder that a subclass could
  // override.
  run(oneWait("GetHeadFile", send("HEAD", url, timeout), std::move(callback), true));
}

void BaseCorvaWebRequest::GetText(const std::string& url, WebProgressAction progress, DelGetTextCallback callback, int timeout) {
  WebRequestPtr request = send("GET", url, timeout);
  engine().web().send(request);
  run([request, progress = std::move(progress), callback = std::move(callback)]() {
    if (request->isDone()) {
      // A failed request reports an empty text even if part of an answer arrived. The local copy
      // is separate from the request, so clearing the request cannot change what the callback was
      // given.
      const std::string text = request->error().empty() ? request->text() : std::string();
      if (callback) guarded("GetText", [&] { callback(request->error(), text); });
      request->release();
      return false;
    }
    // Progress is reported here even without a result callback and even at 1, unlike in
    // pollDecoded.
    if (progress) return guarded("GetText", [&] { progress(request->downloadProgress()); });
    return true;
  });
}

namespace {

// The polling shape shared by the decoding downloads: progress (only for a caller that also wants
// the result, and below 1), then the decoded result or the error.
template <class Result, class Decode, class Callback>
std::function<bool()> pollDecoded(const char* op, WebRequestPtr request, WebProgressAction progress, Callback callback,
                                  Decode decode) {
  return [op, request, progress = std::move(progress), callback = std::move(callback), decode = std::move(decode)]() {
    if (request->isDone()) {
      std::string error = request->error();
      std::shared_ptr<Result> result;
      // Decoding is tried only after a clean transfer, and it writes its own failure into the same
      // string. The callback thus sees one error, whether the network or the decoder caused it.
      // Decoding runs even when there is no callback.
      if (error.empty()) result = decode(*request, error);
      if (callback) guarded(op, [&] { callback(error, result); });
      request->release();
      return false;
    }
    // At 0.4 the progress action runs; at 1 with the request not yet done, the task waits silently
    // for the result.
    if (callback && progress && request->downloadProgress() < 1)
      return guarded(op, [&] { progress(request->downloadProgress()); });
    return true;
  };
}

}  // namespace

void BaseCorvaWebRequest::GetTexture(const std::string& url, WebProgressAction progress, DelGetTextureCallback callback,
                                     int timeout) {
  WebRequestPtr request = send("GET", url, timeout);
  engine().web().send(request);
  run(pollDecoded<engine::Texture>("GetTexture", request, std::move(progress), std::move(callback),
                                   [url](engine::WebRequest& r, std::string& error) {
                                     return engine::decodeTexture(r.text(), url, error);
                                   }));
}

void BaseCorvaWebRequest::GetAssetBundle(const std::string& url, WebProgressAction progress, DelGetAbCallback callback,
                                         int timeout) {
  WebRequestPtr request = send("GET", url, timeout);
  engine().web().send(request);
  run(pollDecoded<engine::AssetBundle>("GetAssetBundle", request, std::move(progress), std::move(callback),
                                       [url](engine::WebRequest& r, std::string& error) {
                                         // The all-bits-set checksum makes open() skip its CRC
                                         // test. The bundle gets the bytes by value, so the
                                         // release that follows does not empty it.
                                         return engine::AssetBundle::open(r.text(), url, kBundleChecksum, error);
                                       }));
}

void BaseCorvaWebRequest::GetAudioClip(const std::string& url, engine::AudioType type, WebProgressAction progress,
                                       DelGetAudioClipCallback callback, int timeout) {
  WebRequestPtr request = send("GET", url, timeout);
  engine().web().send(request);
  // The audio request is waited for once before its first look, and by then it is done: the
  // progress action is never called, as callers have always seen it.
  (void)progress;
  run([request, type, url, callback = std::move(callback)]() {
    if (!request->isDone()) return true;
    std::string error = request->error();
    std::shared_ptr<engine::AudioClip> clip;
    if (error.empty()) clip = engine::decodeAudioClip(request->text(), url, type, error);
    if (callback) guarded("GetAudioClip", [&] { callback(error, clip); });
    request->release();
    return false;
  });
}

void BaseCorvaWebRequest::Download(const std::string& url, const std::string& savePath, DelWebRequestCallback callback,
                                   int timeout) {
  WebRequestPtr request = send("GET", url, timeout);
  request->saveFile = savePath;
  run(Download(request, savePath, std::move(callback)));
}

BaseCorvaWebRequest::WebTask BaseCorvaWebRequest::Download(WebRequestPtr request, std::string savePath,
                                                           DelWebRequestCallback callback) {
  // The public Download has already set the same path; setting it again serves callers that come
  // with a bare request. It has to precede the send, which starts the transfer.
  request->saveFile = std::move(savePath);
  engine().web().send(request);
  return [request, callback = std::move(callback)]() {
    if (request->isDone()) {
      // One callback serves both progress and the end, for failures too, so it must ask the
      // request's isDone() to tell them apart. The request is not released here and stays usable
      // for whoever keeps it.
      if (callback) guarded("Download", [&] { callback(request->downloadProgress(), request); });
      return false;
    }
    if (callback && request->downloadProgress() < 1)
      return guarded("Download", [&] { callback(request->downloadProgress(), request); });
    return true;
  };
}

void BaseCorvaWebRequest::Upload(const std::string& bytes, DelWebRequestCallback callback, int timeout) {
  (void)timeout;  // an upload has never had a time limit
  auto request = std::make_shared<engine::WebRequest>();
  run(Upload(request, bytes, std::move(callback)));
}

BaseCorvaWebRequest::WebTask BaseCorvaWebRequest::Upload(WebRequestPtr request, std::string uploadHandler,
                                                         DelWebRequestCallback callback) {
  // Despite its name, uploadHandler is the raw body. It arrives by value and is moved, so the
  // caller's bytes need not outlive the call.
  request->body = std::move(uploadHandler);
  request->hasBody = true;
  request->headers.emplace_back("Content-Type", "application/octet-stream");
  engine().web().send(request);
  // Waited for once, then looked at: by then the download side is complete, so the callback
  // runs once, with the final upload progress.
  return [request, callback = std::move(callback)]() {
    if (!request->isDone()) return true;
    if (callback) guarded("Upload", [&] { callback(request->uploadProgress(), request); });
    return false;
  };
}
