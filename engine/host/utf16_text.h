// UTF-8 ⇄ UTF-16, for handing texts to Java and back. JNI's own "modified UTF-8" calls write a
// character outside the Basic Multilingual Plane as two 3-byte surrogates (and read it so), which
// is not UTF-8: emoji and rare Chinese characters came out mangled. Going through UTF-16 keeps them.
#pragma once

#include <string>
#include <string_view>

namespace engine::utf16 {

// Each malformed byte sequence (and an encoded surrogate) becomes U+FFFD; replaced counts them.
std::u16string fromUtf8(std::string_view text, int* replaced = nullptr);
// A lone surrogate becomes U+FFFD; replaced counts them.
std::string toUtf8(std::u16string_view text, int* replaced = nullptr);

}  // namespace engine::utf16
