#pragma once

#include "gamepage/game_deal.h"

#include <string>
#include <string_view>

// The game page: one HTML file that plays a deal in any current browser, offline, with its
// markup, style, script and tile faces inside and no request to anything else.
namespace tilvard::gamepage {

// The page's bytes (UTF-8). The deal stands in the page as JSON in the element with
// id "rozdani": {"jmeno", "seminko" (a number, or null for a deal read from its file),
// "kostky": [[number, layer, x, y, face], ...] in the file's order, "poradi": the clearing
// order as tile numbers}. Bytes of the name that are no UTF-8 show as U+FFFD.
std::string gamePageHtml(const GameDeal& deal);

// Whether the bytes begin as every page gamePageHtml writes begins, up to the mark in its head
// that names the generator: what a folder of written pages may hold besides its own files.
bool isGamePage(std::string_view bytes);

} // namespace tilvard::gamepage
