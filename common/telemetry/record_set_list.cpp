#include "common/telemetry/record_set.h"

#include <deque>

#include "common/ini/ini_name_lists.h"
#include "common/ini/ini_profile_path.h"

namespace kvl {

std::vector<std::string> listRecordSets(const std::string& iniPath) {
  const std::string path = iniProfilePath(iniPath);
  // Without a path the profile functions would read the Windows folder: nothing is listed.
  if (path.empty()) return {};
  std::deque<std::string> names;
  appendIniSectionNames(path, names);
  return std::vector<std::string>(names.begin(), names.end());
}

}  // namespace kvl
