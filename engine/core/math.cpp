// Text forms of colours.
#include "engine/core/math.h"

#include <cstdio>

namespace engine {

// Converts colours between text and float channels from 0 to 1, accepting six or eight hex digits
// after "#" and giving nothing for other input.
std::optional<Color> Color::parse(const std::string& text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  // Alpha stays 255 when only six digits are given.
  unsigned v[4] = {0, 0, 0, 255};
  // Each step reads one pair: "#FF8000" gives 255, 128 and 0 at i = 0, 2 and 4.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    unsigned byte = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char ch = text[i + k];
      unsigned digit;
      if (ch >= '0' && ch <= '9') digit = ch - '0';
      else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
      else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
      else return std::nullopt;
      byte = byte * 16 + digit;
    }
    v[i / 2] = byte;
  }
  return Color{v[0] / 255.f, v[1] / 255.f, v[2] / 255.f, v[3] / 255.f};
}

std::string Color::hex() const {
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", r8(), g8(), b8(), a8());
  return buf;
}

}  // namespace engine
