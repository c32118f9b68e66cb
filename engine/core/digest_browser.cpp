// MD5 in the browser: no cryptography library there, so our own (engine/core/md5.cpp).
#include "engine/core/digest.h"

#include "engine/core/md5.h"

namespace engine {

std::optional<std::string> md5Hex(std::string_view bytes) { return md5HexPortable(bytes); }

}  // namespace engine
