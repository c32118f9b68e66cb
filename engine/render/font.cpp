// Font files are read into memory once; each (style, size, outline) is opened from that memory on
// first use and kept, since opening a face costs far more than a frame. Which files they are is the
// game's choice, read from content/settings/fonts.json.
#include "engine/render/font.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include <SDL2/SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/paths.h"

namespace engine::fonts {
namespace {

// Opens a font face for each combination of weight, size and outline on demand and keeps it for
// later requests. A request looks in the face map first; on a miss it asks for the file's bytes,
// which starts SDL_ttf, reads the settings and loads the file if that has not been done. Open
// faces go on reading from those byte vectors, so a vector must not change once a face has been
// opened from it. Callers borrow the returned pointer and must not close it.
class Library {
 public:
  // Faces have to be closed before SDL_ttf shuts down, and while the byte vectors they read from
  // still exist; members are destroyed only after this body.
  ~Library() {
    for (auto& entry : faces_) TTF_CloseFont(entry.second);
    if (initialised_) TTF_Quit();
  }

  TTF_Font* get(bool bold, int size, int outline) {
    auto key = std::make_tuple(bold, size, outline);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    const std::vector<char>* data = file(bold);
    if (!data) return nullptr;
    // The 1 hands the stream to SDL_ttf, which closes it even when opening fails. The stream only
    // points at the bytes and does not copy them.
    TTF_Font* font = TTF_OpenFontRW(SDL_RWFromConstMem(data->data(), int(data->size())), 1, size);
    if (!font) {
      log::warning(std::string("render.font: cannot open the font at size ") + std::to_string(size) + ": " +
                   TTF_GetError());
      // The failure is not stored, so the next request for this key tries again.
      return nullptr;
    }
    // The outline is a setting of the face itself, which is why it belongs to the key: set on a
    // shared face, it would change plain text too.
    if (outline > 0) TTF_SetFontOutline(font, outline);
    faces_[key] = font;
    return font;
  }

 private:
  const std::vector<char>* file(bool bold) {
    if (!initialised_) {
      if (!TTF_WasInit() && TTF_Init() != 0) {
        if (!warned_) log::error(std::string("render.font: no font engine: ") + TTF_GetError());
        warned_ = true;
        return nullptr;
      }
      initialised_ = true;
    }
    if (!configured_) configure();
    if (bold && !bold_.empty()) return &bold_;
    if (bold && !triedBold_) {
      // Set before reading, so a missing bold file is looked for once and later calls fall through
      // to regular.
      triedBold_ = true;
      if (!boldPath_.empty()) bold_ = read(boldPath_);
      if (!bold_.empty()) return &bold_;
    }
    if (regular_.empty() && !warned_) {
      if (!regularPath_.empty()) regular_ = read(regularPath_);
      if (regular_.empty()) {
        if (!regularPath_.empty())
          log::warning("render.font: no " + regularPath_ + ".ttf in " + contentRoot() + "; labels stay blank");
        warned_ = true;
      }
    }
    return regular_.empty() ? nullptr : &regular_;
  }

  // {"regular": resource path, "bold": resource path (optional: bold falls back to regular)}.
  void configure() {
    configured_ = true;
    const std::string file = contentRoot() + "/settings/fonts.json";
    std::ifstream in(file);
    // With exceptions off, malformed JSON gives a discarded value rather than a throw. That is not
    // an object, so both paths come out empty, just as for a missing file.
    nlohmann::json settings = in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    auto text = [&](const char* key) {
      auto it = settings.is_object() ? settings.find(key) : settings.end();
      return it != settings.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    regularPath_ = text("regular");
    boldPath_ = text("bold");
    if (regularPath_.empty())
      log::warning("render.font: " + file + " names no \"regular\" font; labels stay blank");
  }

  static std::vector<char> read(const std::string& path) {
    std::string name = findResource(path, {".ttf"});
    if (name.empty()) return {};
    std::ifstream in(name, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  std::map<std::tuple<bool, int, int>, TTF_Font*> faces_;
  std::vector<char> regular_, bold_;
  std::string regularPath_, boldPath_;
  bool initialised_ = false, configured_ = false, triedBold_ = false, warned_ = false;
};

Library& library() {
  static Library instance;
  return instance;
}

}  // namespace

TTF_Font* get(bool bold, int pixelSize, int outline) {
  // Turned away before library() is reached, so such a call does not start SDL_ttf.
  if (pixelSize <= 0) return nullptr;
  return library().get(bold, pixelSize, outline);
}

}  // namespace engine::fonts
