// Percent-encoding of query and form values (RFC 3986: letters, digits and "-._~" stay, every
// other byte becomes %XX), so a value holding "&", "=", "#", spaces or non-ASCII text arrives whole.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

std::string percentEncode(std::string_view text);
// name=value pairs, each side encoded, joined by "&", in the given order.
std::string encodePairs(const std::vector<std::pair<std::string, std::string>>& pairs);

}  // namespace engine
