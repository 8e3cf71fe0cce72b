/*
 * Reads one ini value through the system's private profile functions, resolving the file name by
 * the shared ini path rule and trimming the result.
 */
#include "daemons/sound/ini_profile.h"

#include <windows.h>

#include <vector>

#include "common/ini/ini_profile_path.h"
#include "daemons/sound/ini_value.h"

namespace kvl {

std::string IniProfile::get(const std::string& fileName, const std::string& section,
                            const std::string& key, const std::string& defaultText) {
  std::vector<char> buffer(4096, '\0');
  const DWORD length = GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultText.c_str(),
                                                buffer.data(), 4095, path(fileName).c_str());
  // An empty value, or a missing key with an empty default, returns an empty string without
  // trimming.
  if (length == 0) return std::string();
  return trimIniText(std::string(buffer.data(), length));
}

std::string IniProfile::path(const std::string& fileName) { return iniProfilePath(fileName); }

}  // namespace kvl
