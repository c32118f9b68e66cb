// MD5 written out (RFC 1321), for builds without a cryptography library (the browser).
#pragma once

#include <string>
#include <string_view>

namespace engine {

// 32 lowercase hexadecimal digits of the MD5 of the bytes.
std::string md5HexPortable(std::string_view bytes);

}  // namespace engine
