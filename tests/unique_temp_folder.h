#pragma once
// A temporary folder no other test process can be given: the system makes it, atomically, with
// a name of its choosing. Names built from a clock or a seed collide when two tests start at once.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

inline std::filesystem::path MakeUniqueTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder: " + pattern);
  return pattern;
}
