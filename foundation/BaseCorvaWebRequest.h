// The game's web requests: each operation builds one request, hands it to the engine's web client
// and starts a task on this component that looks at it once per frame (in the frame-task phase, on
// the main thread) and reports through its callback. The component's node owns the tasks: when the
// node goes (its scene unloads), every task ends without calling back and its transfer stops.
// No queue, no retry, no cache. Timeouts are whole seconds; 0 is no limit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/web/web_content.h"
#include "engine/web/web_request.h"

using WebRequestPtr = std::shared_ptr<engine::WebRequest>;
// Text fields of a form, sent in this order.
using WebForm = std::vector<std::pair<std::string, std::string>>;

using DelWebRequestCallback = std::function<void(float progress, const WebRequestPtr& request)>;
using DelGetTextCallback = std::function<void(const std::string& error, const std::string& text)>;
using DelGetTextureCallback = std::function<void(const std::string& error, std::shared_ptr<engine::Texture> texture)>;
using DelGetAbCallback = std::function<void(const std::string& error, std::shared_ptr<engine::AssetBundle> bundle)>;
using DelGetAudioClipCallback = std::function<void(const std::string& error, std::shared_ptr<engine::AudioClip> clip)>;
using WebRequestAction = std::function<void(const WebRequestPtr& request)>;
using WebProgressAction = std::function<void(float progress)>;

class BaseCorvaWebRequest : public engine::Component {
 public:
  ENGINE_COMPONENT(BaseCorvaWebRequest)

  // The asset-bundle handler's checksum argument: all bits set, i.e. no whole-archive check.
  static constexpr uint32_t kBundleChecksum = 4294967295u;

  // Each returns at once; an absent callback is skipped. Get and GetHeadFile release the request
  // when their callback returns; Post leaves it to whoever keeps it.
  void Get(const std::string& url, WebRequestAction callback, int timeout);
  void Post(const std::string& url, const WebForm& form, WebRequestAction callback, int timeout);
  void GetHeadFile(const std::string& url, WebRequestAction callback, int timeout);
  void GetText(const std::string& url, WebProgressAction progress, DelGetTextCallback callback, int timeout);
  void GetTexture(const std::string& url, WebProgressAction progress, DelGetTextureCallback callback, int timeout);
  void GetAssetBundle(const std::string& url, WebProgressAction progress, DelGetAbCallback callback, int timeout);
  void GetAudioClip(const std::string& url, engine::AudioType type, WebProgressAction progress,
                    DelGetAudioClipCallback callback, int timeout);
  // The answer streams into the file at savePath (it appears there only when the transfer succeeded).
  void Download(const std::string& url, const std::string& savePath, DelWebRequestCallback callback, int timeout);
  // The bytes as an octet stream, to no address and without a time limit, as callers have always had it.
  void Upload(const std::string& bytes, DelWebRequestCallback callback, int timeout);

 protected:
  // A task body: resumed once per frame while it returns true.
  using WebTask = std::function<bool()>;
  // The task builders a subclass may replace; each takes the request already built.
  virtual WebTask Get(WebRequestPtr request, WebRequestAction callback);
  virtual WebTask Post(WebRequestPtr request, WebRequestAction callback);
  virtual WebTask Download(WebRequestPtr request, std::string savePath, DelWebRequestCallback callback);
  virtual WebTask Upload(WebRequestPtr request, std::string uploadHandler, DelWebRequestCallback callback);

 private:
  WebRequestPtr send(const std::string& method, const std::string& url, int timeout);
  // Runs the task's first step now, the rest once per frame.
  void run(WebTask task);
  WebTask oneWait(const char* op, WebRequestPtr request, WebRequestAction callback, bool releaseAfter);
};
