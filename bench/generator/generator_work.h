#pragma once

#include <string>

namespace tilvard::bench {

// What the generator job does between reading its file and writing it, in memory: load,
// number, solve, deal and format. Returns the new file's bytes, or nothing when the save is
// refused (no clearing order, a tile count outside 2..144, a file that is no layout).
std::string generatorWork(const std::string& bytes);

} // namespace tilvard::bench
