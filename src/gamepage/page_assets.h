#pragma once

// The game page's script and style, compiled in from page.js and page.css.
namespace tilvard::gamepage::detail {

extern const char kPageScript[];
extern const char kPageStyle[];

} // namespace tilvard::gamepage::detail
