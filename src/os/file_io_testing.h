#pragma once

#include <cstddef>
#include <optional>

// Fault injection for tests of the failure paths of replaceFile.
namespace tilvard::os::testing {

// While set, the writes of replaceFile fail with "disk full" once this many bytes of the new
// contents have been written. std::nullopt restores normal writing.
void setWriteFaultAfter(std::optional<std::size_t> bytes);

} // namespace tilvard::os::testing
