// The browser's own MD5 against the RFC 1321 vectors and against OpenSSL's on lengths around
// the block and padding edges.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/digest.h"
#include "engine/core/md5.h"

TEST(Md5, PortableMatchesTheRfcVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(engine::md5HexPortable(text), digest) << '"' << text << '"';
}

TEST(Md5, PortableMatchesTheLibraryAtEveryPaddingEdge) {
  std::string bytes;
  for (int length = 0; length <= 200; ++length) {
    auto library = engine::md5Hex(bytes);
    ASSERT_TRUE(library.has_value());
    EXPECT_EQ(engine::md5HexPortable(bytes), *library) << "length " << length;
    bytes.push_back(static_cast<char>(length * 37 + 11));  // every byte value shows up, 0x80 and up too
  }
}
