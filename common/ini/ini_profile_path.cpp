#include "common/ini/ini_profile_path.h"

#include <io.h>
#include <windows.h>

#include <vector>

#include "common/ini/ini_full_path.h"

namespace kvl {
namespace {

constexpr DWORD kPathCapacity = 4096;

// A path held as a directory and a name, with the answers the path rule asks of it.
class SystemPath {
 public:
  explicit SystemPath(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    if (cut == std::string::npos) {
      name_ = path;
    } else {
      directory_ = path.substr(0, cut);
      name_ = path.substr(cut + 1);
    }
  }
  SystemPath(const SystemPath& directory, const std::string& name) : directory_(directory.path()), name_(name) {}

  const std::string& directory() const { return directory_; }
  const std::string& name() const { return name_; }
  std::string fullPath() const {
    std::vector<char> buffer(kPathCapacity, '\0');
    const DWORD length = GetFullPathNameA(path().c_str(), kPathCapacity, buffer.data(), nullptr);
    if (length == 0 || length >= kPathCapacity) return std::string();
    return std::string(buffer.data(), length);
  }
  bool exists() const {
    const std::string full = fullPath();
    return !full.empty() && _access(full.c_str(), 0) == 0;
  }

 private:
  std::string path() const { return directory_.empty() ? name_ : directory_ + "\\" + name_; }

  std::string directory_;
  std::string name_;
};

std::string programFolder() {
  std::vector<char> buffer(kPathCapacity, '\0');
  const DWORD length = GetModuleFileNameA(nullptr, buffer.data(), kPathCapacity - 1);
  return SystemPath(std::string(buffer.data(), length)).directory();
}

}  // namespace

std::string iniProfilePath(const std::string& fileName) { return iniFullPath<SystemPath>(fileName, programFolder); }

}  // namespace kvl
