#pragma once

#include <cstddef>
#include <span>

namespace tilvard::app {

// The bytes of the window module (window_module.cpp with ui/qt), embedded in the executable
// when it is linked.
std::span<const std::byte> windowModuleImage();

} // namespace tilvard::app
