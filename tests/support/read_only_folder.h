// A folder made read-only for as long as the object lives, for tests of a data folder the game
// cannot write: a read-only bind mount as root (whom file modes do not stop), the write bits taken
// away otherwise. available() is false where neither can be done.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>

namespace test_support {

namespace fs = std::filesystem;

class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const fs::path& folder) : folder_(folder) {
    if (geteuid() == 0) {
      mounted_ = mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0;
      if (mounted_ && mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        umount(folder.c_str());
        mounted_ = false;
      }
      available_ = mounted_;
    } else {
      fs::permissions(folder, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                      fs::perm_options::remove);
      available_ = true;
    }
  }
  ~ReadOnlyFolder() {
    if (mounted_) umount(folder_.c_str());
    else if (geteuid() != 0) fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::add);
  }
  bool available() const { return available_; }

 private:
  fs::path folder_;
  bool mounted_ = false;
  bool available_ = false;
};

}  // namespace test_support
