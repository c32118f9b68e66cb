// Message digests of byte strings, for signed requests; the cryptography library stays inside the engine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// 32 lowercase hexadecimal digits of the MD5 of the bytes; nothing when the digest is unavailable.
std::optional<std::string> md5Hex(std::string_view bytes);

}  // namespace engine
