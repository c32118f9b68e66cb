// What a download can become: a picture an Image can show (decoded by the picture library), an
// asset bundle (a zip archive of content files, read by entry name) or a sound clip. Each decoder
// gives nothing and an error text when the bytes are not what they should be.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/fields.h"

namespace engine {

class Picture;
class AudioClip;

// A picture made at run time from downloaded bytes.
class Texture {
 public:
  Texture(std::shared_ptr<Picture> picture, std::string name);
  int width() const;
  int height() const;
  const std::string& name() const { return name_; }
  // A reference an Image or a Sprite shows as it is (100 pixels per unit, centred).
  PictureRef pictureRef() const { return PictureRef{name_, picture_}; }

 private:
  std::shared_ptr<Picture> picture_;
  std::string name_;
};

std::shared_ptr<Texture> decodeTexture(const std::string& bytes, const std::string& name, std::string& error);

// The engine's packed-resource archive: a zip file of content files, read by entry name.
class AssetBundle {
 public:
  // A single entry is never unpacked past this size (a small archive can claim a huge entry).
  static constexpr uint64_t kEntryLimit = 64u << 20;
  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& name() const { return name_; }
  const std::vector<std::string>& entryNames() const { return names_; }
  bool contains(const std::string& entry) const;
  // The entry's bytes, checked against its own CRC; nothing (and a warning line) otherwise.
  std::optional<std::string> load(const std::string& entry) const;

  // `checksum` is the CRC-32 the whole archive must have; 0 and 0xFFFFFFFF ask for no such check.
  static std::shared_ptr<AssetBundle> open(std::string bytes, const std::string& name, uint32_t checksum, std::string& error);

 private:
  AssetBundle() = default;
  std::string bytes_;
  std::string name_;
  std::vector<std::string> names_;
  void* archive_ = nullptr;
};

enum class AudioType { Unknown, Wav, OggVorbis };

// A clip of the downloaded sound, kept in a temporary file for the sound library to decode when it
// plays; the file goes with the clip. `type` Unknown takes what the bytes say.
std::shared_ptr<AudioClip> decodeAudioClip(const std::string& bytes, const std::string& name, AudioType type, std::string& error);

}  // namespace engine
