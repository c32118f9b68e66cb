// Decoding downloads: pictures through SDL_image from memory, archives through libzip from memory,
// sounds measured from a temporary file that SDL_mixer decodes when the clip plays.
#include "engine/web/web_content.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <atomic>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sound_file.h"
#include "engine/core/log.h"
#include "engine/render/picture.h"

namespace engine {

// Turns the bytes of a finished download into a picture, an opened archive or a sound clip. Each
// of the three decoders returns a shared object, or null after writing the reason to error, which
// stays untouched on success. A picture is decoded at once, an archive takes over the bytes so
// that entries can be unpacked later, and a sound goes through a temporary file that lives as long
// as its clip.
Texture::Texture(std::shared_ptr<Picture> picture, std::string name) : picture_(std::move(picture)), name_(std::move(name)) {}
int Texture::width() const { return picture_ ? picture_->width() : 0; }
int Texture::height() const { return picture_ ? picture_->height() : 0; }

std::shared_ptr<Texture> decodeTexture(const std::string& bytes, const std::string& name, std::string& error) {
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes IMG_Load_RW close the stream even when decoding fails, so no path here closes it.
  // Empty bytes give no stream and end in the same error branch.
  SDL_Surface* surface = in ? IMG_Load_RW(in, 1) : nullptr;
  if (!surface) {
    error = std::string("not a picture: ") + IMG_GetError();
    return nullptr;
  }
  auto picture = std::make_shared<Picture>(surface, name);
  if (!picture->surface()) {
    error = std::string("cannot convert the picture: ") + SDL_GetError();
    return nullptr;
  }
  return std::make_shared<Texture>(std::move(picture), name);
}

AssetBundle::~AssetBundle() {
  // Runs before the members are destroyed, so the archive is closed while bytes_, which it reads
  // from, still exists.
  if (archive_) zip_discard(static_cast<zip_t*>(archive_));
}

std::shared_ptr<AssetBundle> AssetBundle::open(std::string bytes, const std::string& name, uint32_t checksum, std::string& error) {
  // Both 0 and all bits set mean that no checksum was given, and the whole-archive check is
  // skipped.
  if (checksum != 0 && checksum != 0xFFFFFFFFu) {
    const uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
    if (crc != checksum) {
      error = "the archive's checksum does not match";
      return nullptr;
    }
  }
  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  // The bytes move into the bundle before libzip sees them: the 0 passed below leaves the buffer
  // in our hands, so its address must hold until the archive is closed.
  bundle->bytes_ = std::move(bytes);
  bundle->name_ = name;
  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(bundle->bytes_.data(), bundle->bytes_.size(), 0, &zipError);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &zipError) : nullptr;
  if (!archive) {
    error = std::string("not an asset bundle: ") + zip_error_strerror(&zipError);
    // A successful open hands the source to the archive; after a failed one it is still ours to
    // free.
    if (source) zip_source_free(source);
    zip_error_fini(&zipError);
    return nullptr;
  }
  zip_error_fini(&zipError);
  bundle->archive_ = archive;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i)
    if (const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0)) bundle->names_.emplace_back(entry);
  return bundle;
}

bool AssetBundle::contains(const std::string& entry) const {
  return zip_name_locate(static_cast<zip_t*>(archive_), entry.c_str(), 0) >= 0;
}

std::optional<std::string> AssetBundle::load(const std::string& entry) const {
  auto* archive = static_cast<zip_t*>(archive_);
  zip_stat_t stat;
  if (zip_stat(archive, entry.c_str(), 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    log::warning("web.bundle: " + name_ + " has no entry \"" + entry + "\"");
    return std::nullopt;
  }
  if (stat.size > kEntryLimit) {
    log::warning("web.bundle: " + name_ + ": \"" + entry + "\" is larger than " + std::to_string(kEntryLimit) + " bytes");
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen(archive, entry.c_str(), 0);
  if (!file) {
    log::warning("web.bundle: " + name_ + ": cannot open \"" + entry + "\": " + zip_strerror(archive));
    return std::nullopt;
  }
  std::string out(stat.size, '\0');
  zip_int64_t read = zip_fread(file, out.data(), out.size());
  // Reading one byte past the end makes libzip compare the entry's CRC.
  char extra;
  // An entry of 10 bytes must give 10 and then 0; a short read, or an error on the extra byte,
  // marks it as damaged.
  const bool whole = read == static_cast<zip_int64_t>(out.size()) && zip_fread(file, &extra, 1) == 0;
  // Fetched before zip_fclose, which frees the handle that holds the message.
  std::string why = whole ? "" : zip_file_strerror(file);
  zip_fclose(file);
  if (!whole) {
    log::warning("web.bundle: " + name_ + ": \"" + entry + "\" is damaged: " + why);
    return std::nullopt;
  }
  return out;
}

std::shared_ptr<AudioClip> decodeAudioClip(const std::string& bytes, const std::string& name, AudioType type, std::string& error) {
  const bool riff = bytes.rfind("RIFF", 0) == 0, ogg = bytes.rfind("OggS", 0) == 0;
  if ((type == AudioType::Wav && !riff) || (type == AudioType::OggVorbis && !ogg) || (!riff && !ogg)) {
    error = "not a WAV or Ogg Vorbis sound of the asked type";
    return nullptr;
  }
  static std::atomic<int> counter{0};
  // The process id keeps running games apart and the atomic counter keeps clips apart, even when
  // two threads decode at once.
  std::filesystem::path file = std::filesystem::temp_directory_path() /
      ("buzzpaw-web-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + (riff ? ".wav" : ".ogg"));
  {
    // The inner scope closes the stream, so the measuring below reads a fully written file.
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      error = "cannot keep the sound in " + file.string();
      return nullptr;
    }
  }
  std::optional<double> length = measureSoundFile(file.string());
  std::error_code ignored;
  if (!length) {
    std::filesystem::remove(file, ignored);
    error = "the sound cannot be read";
    return nullptr;
  }
  std::string path = file.string();
  // The last owner of the clip triggers this: the clip goes first, then its file. The error_code
  // form keeps a failed removal from throwing out of the deleter.
  return std::shared_ptr<AudioClip>(new AudioClip(name, *length, path), [path](AudioClip* clip) {
    delete clip;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  });
}

}  // namespace engine
