// Percent-encoding of request values: what stays, what is escaped, and the pairs of a form.
#include <gtest/gtest.h>

#include "engine/web/url_encoding.h"

TEST(UrlEncoding, KeepsUnreservedAndEscapesEveryOtherByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b&c=d/e?f#g+h%", "a%20b%26c%3Dd%2Fe%3Ff%23g%2Bh%25"},
      {"\xc3\xa9\xe6\xb8\xb8", "%C3%A9%E6%B8%B8"},
      {std::string("\0\x7f\xff", 3), "%00%7F%FF"},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(engine::percentEncode(text), encoded);
}

TEST(UrlEncoding, JoinsPairsWithAmpersands) {
  EXPECT_EQ(engine::encodePairs({{"app id", "wx1"}, {"sign", "a=b"}}), "app%20id=wx1&sign=a%3Db");
  EXPECT_EQ(engine::encodePairs({}), "");
}
