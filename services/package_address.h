// What the game accepts before it asks the host to download and install a package: the address
// comes from a configuration answer that nothing authenticates, so only https addresses (with a
// host, no spaces or control characters), and a target file inside the data folder.
#pragma once

#include <string>

namespace package_address {

// False with the reason when the address is not one to download a package from.
bool isHttps(const std::string& url, std::string& why);
// False with the reason when path is not a file inside the data folder (after resolving "..",
// "." and links as far as they exist).
bool insideDataFolder(const std::string& path, std::string& why);

}  // namespace package_address
