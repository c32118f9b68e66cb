// A sound the game can play: its resource path, name and length, and its samples decoded for the
// sound device (only while a device is open; the length is known either way).
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace engine {

class Mixer;

class AudioClip {
 public:
  // `file` may be empty for a clip that exists only by its length (it then plays silently).
  AudioClip(std::string resourcePath, double length, std::string file = {});
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& path() const { return path_; }
  // The last segment of the path: "yinXiao/btn1" is "btn1".
  const std::string& name() const { return name_; }
  double length() const { return length_; }
  const std::string& file() const { return file_; }

  // Takes a chunk already decoded by `mixer`.
  void adoptChunk(Mix_Chunk* chunk, const std::shared_ptr<Mixer>& mixer);
  // The samples for `mixer`, decoded now if the clip has none for it; nullptr when the file
  // cannot be decoded or there is no file.
  Mix_Chunk* chunkFor(const std::shared_ptr<Mixer>& mixer);

 private:
  void freeChunk();
  std::string path_;
  std::string name_;
  double length_;
  std::string file_;
  Mix_Chunk* chunk_ = nullptr;
  std::weak_ptr<Mixer> chunkMixer_;
  bool decodeFailed_ = false;
};

}  // namespace engine
