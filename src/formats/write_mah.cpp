#include "formats/writers.h"

#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>

namespace tilvard::formats::detail {
namespace {

using Json = nlohmann::ordered_json;

// A run of this many tiles two cells apart or more is written as [startX, count].
constexpr std::size_t kShortestRun = 3;

// The columns of one row, ascending: single numbers, runs as [startX, count].
Json columnList(const std::vector<int>& xs) {
    Json list = Json::array();
    for (std::size_t i = 0; i < xs.size();) {
        std::size_t end = i + 1;
        while (end < xs.size() && xs[end] == xs[end - 1] + 2) {
            ++end;
        }
        if (end - i >= kShortestRun) {
            list.push_back(Json::array({xs[i], end - i}));
        } else {
            for (std::size_t k = i; k < end; ++k) {
                list.push_back(xs[k]);
            }
        }
        i = end;
    }
    return list;
}

// FNV-1a over the map's text: the same layout always gets the same id.
std::string hashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

} // namespace

// One board whose smallest z, x and y are 0; layers, rows and columns ascending.
std::string formatMah(const ModelTiles& tiles, const std::string& name) {
    int bottom = tiles.topLayer;
    for (const TilePosition& tile : tiles.tiles) {
        bottom = std::min(bottom, tile.layer);
    }
    std::map<int, std::map<int, std::vector<int>>> rowsByLayer;
    for (const TilePosition& tile : tiles.tiles) {
        rowsByLayer[tile.layer - bottom][tile.y - tiles.minY].push_back(tile.x - tiles.minX);
    }
    Json map = Json::array();
    for (auto& [z, rows] : rowsByLayer) {
        Json rowList = Json::array();
        for (auto& [y, xs] : rows) {
            std::sort(xs.begin(), xs.end());
            rowList.push_back(Json::array({y, columnList(xs)}));
        }
        map.push_back(Json::array({z, rowList}));
    }
    Json board;
    board["id"] = hashOf(map.dump());
    board["name"] = name;
    board["map"] = map;
    Json document;
    document["mah"] = "1.0";
    document["boards"] = Json::array({board});
    return document.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

} // namespace tilvard::formats::detail
