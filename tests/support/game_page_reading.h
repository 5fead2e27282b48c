#pragma once

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// Reading back what a game page and a layout file hold, for the tests of the pages the batch
// tool and the editor write.
namespace tilvard::testing {

// The deal a game page embeds: the JSON of its element with id "rozdani".
inline nlohmann::json dealOfPage(const std::filesystem::path& page) {
    const std::string text = readBytes(page);
    const std::string open = "<script type=\"application/json\" id=\"rozdani\">";
    const std::size_t start = text.find(open);
    EXPECT_NE(start, std::string::npos) << page;
    const std::size_t from = start + open.size();
    return nlohmann::json::parse(text.substr(from, text.find("</script>", from) - from));
}

// The numbers of a layout file's list ("o", "p", "x", "y"...).
inline std::vector<int> fileList(const std::string& text, const std::string& name) {
    std::vector<int> numbers;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, '&')) {
        if (item.rfind(name + "=", 0) == 0) {
            std::istringstream values(item.substr(name.size() + 1));
            std::string value;
            while (std::getline(values, value, ',')) {
                numbers.push_back(std::stoi(value));
            }
        }
    }
    return numbers;
}

} // namespace tilvard::testing
