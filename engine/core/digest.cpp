// MD5 through OpenSSL's one-shot digest.
#include "engine/core/digest.h"

#include <cstdio>

#include <openssl/evp.h>

namespace engine {

// Turns bytes into lowercase MD5 hex, two characters per byte, so the 16-byte digest gives 32. A
// digest that fails gives nullopt, not an empty text.
std::optional<std::string> md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  size_t length = 0;
  if (!EVP_Q_digest(nullptr, "MD5", nullptr, bytes.data(), bytes.size(), digest, &length)) return std::nullopt;
  std::string hex;
  hex.reserve(length * 2);
  // Two digits and the closing null; the byte 10 becomes "0a".
  char pair[3];
  for (size_t i = 0; i < length; ++i) {
    std::snprintf(pair, sizeof pair, "%02x", digest[i]);
    hex += pair;
  }
  return hex;
}

}  // namespace engine
