#pragma once
// A path held as a directory and a name, with the system's own path calls: for the programs and
// shared code that have no file layer of their own (the sound daemon, the record sets).
#include <string>

namespace kvl {

class SystemPath {
 public:
  // Splits at the last "\" or "/"; without a separator the whole text is the name.
  explicit SystemPath(const std::string& path);
  SystemPath(const SystemPath& directory, const std::string& name);

  const std::string& directory() const { return directory_; }
  const std::string& name() const { return name_; }
  // directory + "\" + name, or just the name when the directory is empty.
  std::string path() const;
  // The absolute path against the current directory; empty when it cannot be formed.
  std::string fullPath() const;
  // The file or folder exists at the full path (false when there is none).
  bool exists() const;

 private:
  std::string directory_;
  std::string name_;
};

}  // namespace kvl
