/*
 * Holds a path as a directory and a name, and rejoins them with a backslash. On Windows it
 * resolves the path through GetFullPathNameA and tests it with _access. On other platforms
 * fullPath returns the joined path and exists reports false.
 */
#include "common/ini/system_path.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <vector>

namespace kvl {

SystemPath::SystemPath(const std::string& path) {
  const auto cut = path.find_last_of("\\/");
  if (cut == std::string::npos) {
    name_ = path;
  } else {
    directory_ = path.substr(0, cut);
    name_ = path.substr(cut + 1);
  }
}

SystemPath::SystemPath(const SystemPath& directory, const std::string& name)
    : directory_(directory.path()), name_(name) {}

std::string SystemPath::path() const { return directory_.empty() ? name_ : directory_ + "\\" + name_; }

std::string SystemPath::fullPath() const {
#ifdef _WIN32
  std::vector<char> buffer(4096, '\0');
  const DWORD length =
      GetFullPathNameA(path().c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), nullptr);
  // Zero means the call failed, and a length at or above the buffer size means the buffer was too
  // small. Both cases give an empty result.
  if (length == 0 || length >= buffer.size()) return std::string();
  return std::string(buffer.data(), length);
#else
  return path();
#endif
}

bool SystemPath::exists() const {
#ifdef _WIN32
  const std::string full = fullPath();
  // A path that cannot be resolved counts as missing; mode 0 tests only for existence.
  return !full.empty() && _access(full.c_str(), 0) == 0;
#else
  return false;
#endif
}

}  // namespace kvl
