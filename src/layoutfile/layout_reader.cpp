#include "layoutfile/layout_reader.h"

#include "layout/limits.h"
#include "layoutfile/captions.h"
#include "os/errors.h"
#include "os/printable.h"

namespace tilvard::layoutfile {
namespace {

constexpr char kEndOfFile = 26;
constexpr auto kMaxListLength = static_cast<std::size_t>(layout::kMaxLayoutTiles);
constexpr std::size_t kTokenLength = 4;
constexpr auto kLayerCountsUsed = static_cast<std::size_t>(layout::kLayerCount);

// The characters of the file; a read at the end gives kEndOfFile and does not advance.
class CharacterSource {
public:
    explicit CharacterSource(std::string_view bytes)
        : text_(bytes.substr(0, bytes.find(kEndOfFile))) {}

    bool ended() const { return position_ >= text_.size(); }
    char read() { return ended() ? kEndOfFile : text_[position_++]; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
};

// An optional minus sign and at least one digit; the token holds at most four characters, so
// the value fits easily.
bool convert(std::string_view token, int& value) {
    const bool negative = !token.empty() && token.front() == '-';
    const std::string_view digits = negative ? token.substr(1) : token;
    if (digits.empty()) {
        return false;
    }
    int magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return false;
        }
        magnitude = magnitude * 10 + (c - '0');
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

class Reader {
public:
    Reader(std::string_view bytes, const std::filesystem::path& file)
        : source_(bytes), file_(file) {}

    LayoutFileContents read() {
        LayoutFileContents contents;
        if (readHeader() != "manual=") {
            contents.outcome = ReadOutcome::Unreadable;
            return contents;
        }
        ch_ = source_.read(); // the "&" after the kind digit

        int tileCount = 0;
        bool countsMet = false;
        std::vector<std::uint8_t> ignored;
        while (!source_.ended() && !contents.rowsMet) {
            const char name = source_.read();
            ch_ = source_.read(); // the "=" of the variable
            std::vector<std::uint8_t>* target = &ignored;
            switch (name) {
            case 'p':
                target = &contents.layers;
                break;
            case 'x':
                target = &contents.columns;
                break;
            case 'y':
                contents.rowsMet = true;
                target = &contents.rows;
                break;
            case 'v':
                target = &contents.layerCounts;
                break;
            default:
                break;
            }
            switch (readNumberList(*target)) {
            case ListEnd::tooLong:
                return damaged(kListTooLong, contents.rowsMet);
            case ListEnd::unconvertible:
                contents.outcome = ReadOutcome::Unconvertible;
                contents.conversionError.emplace(file_, os::printableBytes(badToken_));
                return contents;
            case ListEnd::read:
                break;
            }
            if (name == 'v') {
                if (contents.layerCounts.size() < kLayerCountsUsed) {
                    return damaged(kMissingLayerCounts, contents.rowsMet);
                }
                for (std::size_t i = 0; i < kLayerCountsUsed; ++i) {
                    tileCount += contents.layerCounts[i];
                }
                countsMet = true;
            }
        }
        if (!contents.rowsMet) {
            contents.outcome = ReadOutcome::UnexpectedEnd;
            return contents;
        }
        return checked(std::move(contents), countsMet, tileCount);
    }

private:
    enum class ListEnd { read, tooLong, unconvertible };

    // Up to seven characters, then the kind digit, which is not used.
    std::string readHeader() {
        std::string header;
        while (header.size() < 7 && !source_.ended()) {
            ch_ = source_.read();
            header += ch_;
        }
        if (!source_.ended()) {
            ch_ = source_.read();
        }
        return header;
    }

    // Reads the numbers up to the next "&" or the end into the list, replacing what it held.
    // On entry ch_ is the character after the name letter; on return it is the "&" that ended
    // the list, or the text has ended. Stops at a list of more than 144 numbers and at a
    // number that is no decimal integer, which it keeps in badToken_.
    ListEnd readNumberList(std::vector<std::uint8_t>& target) {
        target.clear();
        while (ch_ != '&' && !source_.ended()) {
            if (target.size() == kMaxListLength) {
                return ListEnd::tooLong;
            }
            std::string token;
            do {
                ch_ = source_.read();
                if (ch_ != ',' && ch_ != '&' && token.size() < kTokenLength) {
                    token += ch_;
                }
            } while (ch_ != ',' && ch_ != '&' && !source_.ended());
            int value = 0;
            if (!convert(token, value)) {
                badToken_ = std::move(token);
                return ListEnd::unconvertible;
            }
            target.push_back(static_cast<std::uint8_t>(value));
        }
        return ListEnd::read;
    }

    // What the reading had got to stays known, as for every other outcome.
    static LayoutFileContents damaged(std::string_view caption, bool rowsMet) {
        LayoutFileContents result;
        result.outcome = ReadOutcome::Damaged;
        result.damage = caption;
        result.rowsMet = rowsMet;
        return result;
    }

    // Called once the rows have been read.
    static LayoutFileContents checked(LayoutFileContents contents, bool countsMet, int tileCount) {
        if (!countsMet) {
            return damaged(kMissingLayerCounts, true);
        }
        if (tileCount > layout::kMaxLayoutTiles) {
            return damaged(kTooManyTilesInFile, true);
        }
        const auto needed = static_cast<std::size_t>(tileCount);
        if (contents.layers.size() < needed || contents.columns.size() < needed ||
            contents.rows.size() < needed) {
            return damaged(kShortPositionList, true);
        }
        for (std::size_t k = 0; k < needed; ++k) {
            if (contents.layers[k] < 1 || contents.layers[k] > layout::kLayerCount) {
                return damaged(kBadLayerNumber, true);
            }
        }
        contents.outcome = ReadOutcome::Loaded;
        contents.tileCount = tileCount;
        return contents;
    }

    CharacterSource source_;
    const std::filesystem::path& file_;
    std::string badToken_;
    char ch_ = 0;
};

} // namespace

LayoutFileContents readLayoutFile(std::string_view bytes, const std::filesystem::path& file) {
    return Reader(bytes, file).read();
}

void addTilesFromFile(layout::Model& model, const LayoutFileContents& contents) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(contents.tileCount); ++k) {
        model.addTile(model.layer(contents.layers[k]),
                      static_cast<std::int8_t>(contents.columns[k]),
                      static_cast<std::int8_t>(contents.rows[k]));
    }
}

} // namespace tilvard::layoutfile
