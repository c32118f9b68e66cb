// UTF-8 ⇄ UTF-16 conversion with replacement of what cannot be converted.
#include "engine/host/utf16_text.h"

namespace engine::utf16 {
namespace {

// Converts text between UTF-8 and UTF-16 without ever failing. fromUtf8 steps through the bytes
// with decodeOne and splits large code points into surrogate pairs; toUtf8 joins the pairs again
// and writes bytes through appendUtf8. Whatever cannot be converted becomes the replacement
// character and is counted for a caller that passes a counter.
constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i], moving i past it; kReplacement for a malformed sequence
// (which then consumes one byte, so the next character is still read).
char32_t decodeOne(std::string_view text, size_t& i, bool& bad) {
  // Plain char may be signed, so bytes are widened as unsigned before masking and comparing.
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  bad = false;
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  int length = 0;
  char32_t cp = 0, minimum = 0;
  // The lead byte gives the length, the top bits and the smallest value that needs that length. E2
  // 82 AC starts with 0x02 and ends as 0x20AC.
  if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F, minimum = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F, minimum = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07, minimum = 0x10000;
  // A stray continuation byte has length 0. The bounds test keeps the loop below inside the text;
  // E2 82 at the end gives two replacements, one per byte.
  if (length == 0 || i + length > text.size()) {
    bad = true;
    ++i;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      bad = true;
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    bad = true;
    ++i;
    return kReplacement;
  }
  // Only a fully valid sequence is skipped whole.
  i += length;
  return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::u16string fromUtf8(std::string_view text, int* replaced) {
  std::u16string out;
  out.reserve(text.size());
  int bad = 0;
  for (size_t i = 0; i < text.size();) {
    bool malformed = false;
    char32_t cp = decodeOne(text, i, malformed);
    // The flag is counted, not the result, because a valid U+FFFD in the input is no error.
    if (malformed) ++bad;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, whose upper bits 0x3D and lower bits 0x200 give D83D DE00.
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  if (replaced) *replaced = bad;
  return out;
}

std::string toUtf8(std::u16string_view text, int* replaced) {
  std::string out;
  // Three bytes per unit is the upper bound, as a pair needs four for two units.
  out.reserve(text.size() * 3);
  int bad = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      // Skips the low surrogate just used, in addition to the loop's own step.
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      appendUtf8(out, kReplacement);
      ++bad;
    } else {
      appendUtf8(out, unit);
    }
  }
  if (replaced) *replaced = bad;
  return out;
}

}  // namespace engine::utf16
