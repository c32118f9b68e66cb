// Picture references resolved through the resource folder: "<path>.png", else "<path>.svg".
// Every path is decoded once (misses are remembered too, so a missing picture costs one warning
// and no disk access per frame). The decoded pictures are shared by every session of the process.
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/paths.h"
#include "engine/render/picture.h"

namespace engine {
namespace {

std::shared_ptr<Picture> loadPicture(const std::string& path) {
  // The root is part of the key: a run may point the resource folder elsewhere.
  static std::map<std::string, std::shared_ptr<Picture>> cache;
  static std::mutex guard;
  const std::lock_guard<std::mutex> hold(guard);
  std::string key = contentRoot() + '\n' + path;
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  std::shared_ptr<Picture> picture;
  std::string file = findResource(path, {".png", ".svg"});
  if (file.empty())
    log::warning("render.picture: no picture \"" + path + "\" in " + contentRoot());
  else
    picture = Picture::loadFile(file, path);
  cache[key] = picture;
  return picture;
}

}  // namespace

std::shared_ptr<Picture> PictureRef::get() const {
  if (path.empty()) return nullptr;
  if (!cache || cache->name() != path) cache = loadPicture(path);
  return cache;
}

}  // namespace engine
