// The shared manager's node and the file copy.
#include "foundation/CorvaWebRequestMgr.h"

#include "engine/core/context.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/web/url_encoding.h"

namespace {
// Each session's shared manager.
struct Shared {
  engine::Ref<CorvaWebRequestMgr> manager;
};
}  // namespace

CorvaWebRequestMgr* CorvaWebRequestMgr::Instance(engine::Engine& engine) {
  auto& shared = engine.context().state<Shared>().manager;
  if (CorvaWebRequestMgr* live = shared.get(); live && !live->destroyPending() && !live->node().destroyPending())
    return live;
  engine::Node* node = engine.createNode(kNodeName);
  CorvaWebRequestMgr* made = node->addComponent<CorvaWebRequestMgr>();
  shared = made;
  return made;
}

CorvaWebRequestMgr* CorvaWebRequestMgr::ofSession(const char* caller) {
  if (engine::Engine* engine = engine::Context::current().engine()) return Instance(*engine);
  engine::log::warning(std::string(caller) + ": no engine runs in this session; the request is not sent");
  return nullptr;
}

std::string CorvaWebRequestMgr::copyTarget(std::string outputPath) {
  for (size_t at; (at = outputPath.find("file://")) != std::string::npos;) outputPath.erase(at, 7);
  return outputPath;
}

std::string CorvaWebRequestMgr::copySource(const std::string& inputPath) {
  // Android reads its packaged files through its own address form; the desktop player reads local
  // files by a file address (each path segment encoded, so spaces and the like survive).
  if (engine::platform::isAndroid()) return inputPath;
  std::string address = "file://";
  size_t start = 0;
  for (size_t slash; (slash = inputPath.find('/', start)) != std::string::npos; start = slash + 1)
    address += engine::percentEncode(inputPath.substr(start, slash - start)) + "/";
  return address + engine::percentEncode(inputPath.substr(start));
}

void CorvaWebRequestMgr::CopyFile(const std::string& inputPath, const std::string& outputPath, DelWebRequestCallback callback) {
  Download(copySource(inputPath), copyTarget(outputPath), std::move(callback), 0);
}
