// The shared web-request component every caller uses, on a node "CorvaWebRequestMgr" made on first
// use in the scene active then (so it goes, with its requests, when that scene unloads), and the
// file copy that rides on Download.
#pragma once

#include <string>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "foundation/BaseCorvaWebRequest.h"

class CorvaWebRequestMgr : public BaseCorvaWebRequest {
 public:
  ENGINE_COMPONENT(CorvaWebRequestMgr)

  static constexpr const char* kNodeName = "CorvaWebRequestMgr";

  // The engine's shared manager; a new node when there is none or its node has been destroyed.
  static CorvaWebRequestMgr* Instance(engine::Engine& engine);
  // The same on the session's engine (engine/core/context.h), for static callers; nothing, with a
  // warning naming the caller, when the session has no engine.
  static CorvaWebRequestMgr* ofSession(const char* caller);
  // Copies input to output through a download: every "file://" is taken out of the output path,
  // and desktop and iOS players get "file://" before the input path (not Android).
  void CopyFile(const std::string& inputPath, const std::string& outputPath, DelWebRequestCallback callback);

  // The input address CopyFile downloads from on this platform.
  static std::string copySource(const std::string& inputPath);
  static std::string copyTarget(std::string outputPath);

};
