#include "layoutfile/layout_reader.h"

#include "layoutfile/captions.h"
#include "os/errors.h"

#include <cstdio>

namespace tilvard::layoutfile {
namespace {

constexpr char kEndOfFile = 26;
constexpr std::size_t kMaxListLength = 144;
constexpr std::size_t kTokenLength = 4;
constexpr std::size_t kLayerCountsUsed = 7;
constexpr int kMaxFileTiles = 144;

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

// The token as it may stand in a one-line message: control and non-ASCII bytes as \xNN.
std::string printable(std::string_view token) {
    std::string shown;
    for (const char c : token) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '\\') {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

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
    Reader(std::string_view bytes, const std::filesystem::path& file, ReadProgress& progress)
        : source_(bytes), file_(file), progress_(progress) {}

    LayoutFileContents read() {
        LayoutFileContents contents;
        if (readHeader() != "manual=") {
            contents.outcome = ReadOutcome::Unreadable;
            return contents;
        }
        ch_ = source_.read(); // the "&" after the kind digit
        progress_.headerAccepted = true;
        progress_.rowsMet = false;

        int tileCount = 0;
        bool countsMet = false;
        std::vector<std::uint8_t> ignored;
        while (!source_.ended() && !progress_.rowsMet) {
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
                progress_.rowsMet = true;
                target = &contents.rows;
                break;
            case 'v':
                target = &contents.layerCounts;
                break;
            default:
                break;
            }
            if (!readNumberList(*target)) {
                return damaged(kListTooLong);
            }
            if (name == 'v') {
                if (contents.layerCounts.size() < kLayerCountsUsed) {
                    return damaged(kMissingLayerCounts);
                }
                for (std::size_t i = 0; i < kLayerCountsUsed; ++i) {
                    tileCount += contents.layerCounts[i];
                }
                countsMet = true;
            }
        }
        if (!progress_.rowsMet) {
            contents.outcome = ReadOutcome::UnexpectedEnd;
            return contents;
        }
        return checked(std::move(contents), countsMet, tileCount);
    }

private:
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
    // the list, or the text has ended. False when the list holds more than 144 numbers.
    bool readNumberList(std::vector<std::uint8_t>& target) {
        target.clear();
        while (ch_ != '&' && !source_.ended()) {
            if (target.size() == kMaxListLength) {
                return false;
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
                throw os::ConversionError(file_, printable(token));
            }
            target.push_back(static_cast<std::uint8_t>(value));
        }
        return true;
    }

    static LayoutFileContents damaged(std::string_view caption) {
        LayoutFileContents result;
        result.outcome = ReadOutcome::Damaged;
        result.damage = caption;
        return result;
    }

    static LayoutFileContents checked(LayoutFileContents contents, bool countsMet, int tileCount) {
        if (!countsMet) {
            return damaged(kMissingLayerCounts);
        }
        if (tileCount > kMaxFileTiles) {
            return damaged(kTooManyTilesInFile);
        }
        const auto needed = static_cast<std::size_t>(tileCount);
        if (contents.layers.size() < needed || contents.columns.size() < needed ||
            contents.rows.size() < needed) {
            return damaged(kShortPositionList);
        }
        for (std::size_t k = 0; k < needed; ++k) {
            if (contents.layers[k] < 1 || contents.layers[k] > layout::kLayerCount) {
                return damaged(kBadLayerNumber);
            }
        }
        contents.outcome = ReadOutcome::Loaded;
        contents.tileCount = tileCount;
        return contents;
    }

    CharacterSource source_;
    const std::filesystem::path& file_;
    ReadProgress& progress_;
    char ch_ = 0;
};

} // namespace

LayoutFileContents readLayoutFile(std::string_view bytes, const std::filesystem::path& file,
                                  ReadProgress& progress) {
    return Reader(bytes, file, progress).read();
}

void addTilesFromFile(layout::Model& model, const LayoutFileContents& contents) {
    for (std::size_t k = 0; k < static_cast<std::size_t>(contents.tileCount); ++k) {
        model.addTile(model.layer(contents.layers[k]),
                      static_cast<std::int8_t>(contents.columns[k]),
                      static_cast<std::int8_t>(contents.rows[k]));
    }
}

} // namespace tilvard::layoutfile
