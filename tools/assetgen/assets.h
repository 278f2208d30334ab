// Stand-in pictures, sounds and music for the game, all made procedurally.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Writes every file the game loads into `folder` (created when missing). The bytes are the same on
// every run. On failure returns false and, when `error` is given, says which file failed.
bool WriteAllAssets(const std::string& folder, std::string* error = nullptr);

// The names of all files WriteAllAssets writes.
std::vector<std::string> AssetFileNames();

}  // namespace assetgen
