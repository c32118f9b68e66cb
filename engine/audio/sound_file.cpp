// Reading sound lengths from WAV headers and Ogg pages.
#include "engine/audio/sound_file.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

using Bytes = std::vector<unsigned char>;

uint32_t le(const Bytes& b, size_t at, int size) {
  uint32_t v = 0;
  for (int i = size - 1; i >= 0; --i) v = (v << 8) | b[at + i];
  return v;
}

bool tagAt(const Bytes& b, size_t at, const char* tag) {
  size_t n = std::strlen(tag);
  return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

std::optional<double> fail(std::string& why, const char* what) {
  why = what;
  return std::nullopt;
}

// A WAV's length is its data size over the bytes of one frame at its sample rate.
std::optional<double> wavLength(const Bytes& b, std::string& why) {
  if (!tagAt(b, 8, "WAVE")) return fail(why, "RIFF file that is not WAVE");
  uint32_t rate = 0, blockAlign = 0;
  for (size_t at = 12; at + 8 <= b.size();) {
    uint32_t size = le(b, at + 4, 4);
    size_t body = at + 8;
    if (tagAt(b, at, "fmt ")) {
      if (size < 16 || body + 16 > b.size()) return fail(why, "short fmt chunk");
      rate = le(b, body + 4, 4);
      blockAlign = le(b, body + 12, 2);
    } else if (tagAt(b, at, "data")) {
      if (rate == 0 || blockAlign == 0) return fail(why, "data before a valid fmt chunk");
      // Streamed or cut-off files claim more data than there is; what is there is what plays.
      size_t available = b.size() - body;
      size_t bytes = size < available ? size : available;
      return static_cast<double>(bytes / blockAlign) / rate;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return fail(why, "no data chunk");
}

// An Ogg Vorbis stream: the sample rate is in the first packet, and the granule position of the
// last page is the number of samples per channel the stream decodes to.
std::optional<double> oggVorbisLength(const Bytes& b, std::string& why) {
  if (b.size() < 27) return fail(why, "short Ogg page");
  size_t segments = b[26];
  size_t packet = 27 + segments;
  if (!tagAt(b, packet, "\x01vorbis") || packet + 16 > b.size())
    return fail(why, "Ogg stream that is not Vorbis");
  uint32_t rate = le(b, packet + 12, 4);
  uint32_t serial = le(b, 14, 4);
  if (rate == 0) return fail(why, "Vorbis header with sample rate 0");
  for (size_t at = b.size() - 27 + 1; at-- > 0;) {
    if (!tagAt(b, at, "OggS") || le(b, at + 14, 4) != serial) continue;
    uint64_t granule = le(b, at + 6, 4) | (static_cast<uint64_t>(le(b, at + 10, 4)) << 32);
    if (granule == ~uint64_t{0}) continue;  // a page where no packet ends
    return static_cast<double>(granule) / rate;
  }
  return fail(why, "no Ogg page with a sample position");
}

}  // namespace

std::optional<double> measureSoundFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warning("audio.load: cannot open " + file);
    return std::nullopt;
  }
  // In one read: a character at a time cost milliseconds per piece of music, and every level
  // attempt of the checker measures its music again in its own process.
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  Bytes bytes(size > 0 ? static_cast<size_t>(size) : 0);
  if (size > 0) {
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  std::string why = "neither WAV nor Ogg";
  std::optional<double> length;
  if (tagAt(bytes, 0, "RIFF"))
    length = wavLength(bytes, why);
  else if (tagAt(bytes, 0, "OggS"))
    length = oggVorbisLength(bytes, why);
  if (!length) log::warning("audio.load: " + file + ": " + why);
  return length;
}

}  // namespace engine
