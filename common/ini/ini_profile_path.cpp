/*
 * Resolves an ini file name through iniFullPath with SystemPath, passing programFolder as the
 * fallback that supplies the running executable's directory.
 */
#include "common/ini/ini_profile_path.h"

#include <windows.h>

#include <vector>

#include "common/ini/ini_full_path.h"
#include "common/ini/system_path.h"

namespace kvl {
namespace {

std::string programFolder() {
  std::vector<char> module(4096, '\0');
  // One slot is held back so the text stays terminated; length counts only the characters written.
  const DWORD length = GetModuleFileNameA(nullptr, module.data(), static_cast<DWORD>(module.size() - 1));
  return SystemPath(std::string(module.data(), length)).directory();
}

}  // namespace

std::string iniProfilePath(const std::string& fileName) { return iniFullPath<SystemPath>(fileName, programFolder); }

}  // namespace kvl
