#include "os/collation.h"

#include "os/ascii.h"

#include <dlfcn.h>
#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/uvernum.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <optional>

namespace tilvard::os {
namespace {

// ICU's names carry its major version (ucol_open is a macro for ucol_open_72): the text of the
// expanded macro is the symbol to look up.
#define TILVARD_ICU_TEXT(name) #name
#define TILVARD_ICU_SYMBOL(name) TILVARD_ICU_TEXT(name)

// The ICU functions in use, bound when a collator is first made. ICU is opened on demand, not
// linked, so that only the run that sorts names (the catalogue refresh) loads its libraries,
// some 30 MB of them; the library is the one of the major version the program was built with.
struct IcuFunctions {
    decltype(&ucol_open) open;
    decltype(&ucol_setStrength) setStrength;
    decltype(&ucol_close) close;
    decltype(&ucol_getSortKey) getSortKey;
    decltype(&ucol_getLocaleByType) getLocaleByType;
    decltype(&u_strFromUTF8WithSub) fromUtf8;
};

template <typename Function>
bool bind(void* library, const char* symbol, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, symbol));
    return function != nullptr;
}

std::optional<IcuFunctions> loadIcu() {
    // The collation library brings the common one (u_strFromUTF8WithSub) with it.
    void* const library = ::dlopen("libicui18n.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    IcuFunctions icu{};
    if (bind(library, TILVARD_ICU_SYMBOL(ucol_open), icu.open) &&
        bind(library, TILVARD_ICU_SYMBOL(ucol_setStrength), icu.setStrength) &&
        bind(library, TILVARD_ICU_SYMBOL(ucol_close), icu.close) &&
        bind(library, TILVARD_ICU_SYMBOL(ucol_getSortKey), icu.getSortKey) &&
        bind(library, TILVARD_ICU_SYMBOL(ucol_getLocaleByType), icu.getLocaleByType) &&
        bind(library, TILVARD_ICU_SYMBOL(u_strFromUTF8WithSub), icu.fromUtf8)) {
        return icu;
    }
    ::dlclose(library);
    return std::nullopt;
}

// ICU's functions, or nullptr when its library cannot be loaded (the collators then compare
// bytes, as when ICU cannot open a collation).
const IcuFunctions* icu() {
    static const std::optional<IcuFunctions> loaded = loadIcu();
    return loaded ? &*loaded : nullptr;
}

UCollator* openCaseInsensitive(const char* locale) {
    const IcuFunctions* const functions = icu();
    if (functions == nullptr) {
        return nullptr;
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollator* const collator = functions->open(locale, &status);
    if (U_FAILURE(status)) {
        return nullptr;
    }
    functions->setStrength(collator, UCOL_SECONDARY);
    return collator;
}

} // namespace

std::string userCollationLocale() {
    for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
        const char* const value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string_view full(value);
        const std::string locale(full.substr(0, full.find_first_of(".@")));
        if (locale == "C" || locale == "POSIX") {
            return {};
        }
        return locale;
    }
    return {};
}

NameCollator::NameCollator(const std::string& locale) {
    // ICU reads an empty identifier as its own default locale, so the root is named.
    if (!locale.empty()) {
        collator_ = openCaseInsensitive(locale.c_str());
    }
    if (collator_ == nullptr) {
        collator_ = openCaseInsensitive("root");
    }
}

NameCollator::~NameCollator() {
    if (collator_ != nullptr) {
        icu()->close(collator_);
    }
}

std::string NameCollator::sortKey(std::string_view name) const {
    if (collator_ == nullptr) {
        return asciiLower(std::string(name));
    }
    std::u16string text(name.size(), u'\0');
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    // UTF-8 never needs more UTF-16 units than it has bytes.
    icu()->fromUtf8(text.data(), static_cast<int32_t>(text.size()), &length, name.data(),
                    static_cast<int32_t>(name.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) {
        return asciiLower(std::string(name));
    }
    std::string key(static_cast<std::size_t>(length) * 4 + 16, '\0');
    for (;;) {
        const int32_t needed = icu()->getSortKey(collator_, text.data(), length,
                                                 reinterpret_cast<uint8_t*>(key.data()),
                                                 static_cast<int32_t>(key.size()));
        if (needed <= static_cast<int32_t>(key.size())) {
            // The key ends with its only NUL byte; without it the order is the same.
            key.resize(needed > 0 ? static_cast<std::size_t>(needed) - 1 : 0);
            return key;
        }
        key.resize(static_cast<std::size_t>(needed));
    }
}

std::string NameCollator::effectiveLocale() const {
    if (collator_ == nullptr) {
        return {};
    }
    UErrorCode status = U_ZERO_ERROR;
    const char* const locale = icu()->getLocaleByType(collator_, ULOC_ACTUAL_LOCALE, &status);
    return U_SUCCESS(status) && locale != nullptr ? std::string(locale) : std::string("root");
}

void sortNames(std::vector<std::string>& names, const NameCollator& collator) {
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names) {
        keys.push_back(collator.sortKey(name));
    }
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (keys[a] != keys[b]) {
            return keys[a] < keys[b];
        }
        return names[a] < names[b];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (std::size_t index : order) {
        sorted.push_back(std::move(names[index]));
    }
    names = std::move(sorted);
}

} // namespace tilvard::os
