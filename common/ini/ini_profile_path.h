#pragma once
// The path the profile functions get for an ini file's name, by the rule of ini_full_path.h with
// the system's own path calls: for the programs and shared code that have no file layer of their
// own (the sound daemon's settings, the record sets of the plugin and the recorder daemon).
// Windows only.
#include <string>

namespace kvl {

// Empty for an empty name; else the name made absolute against the current directory, or, when
// that cannot be formed, the name part beside the running program.
std::string iniProfilePath(const std::string& fileName);

}  // namespace kvl
