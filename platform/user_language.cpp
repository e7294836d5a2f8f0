// The user's interface language: read once from the environment as gettext reads it, and the
// thread's language, which a program (or a test) may set apart from it, as on Windows. The
// resource lookups serve menus, dialogs and strings in the thread's language.
#include "platform/resources.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct KnownLanguage {
    const char* code;  // ISO 639-1
    WORD primary;
};

const KnownLanguage kLanguages[] = {
    {"en", LANG_ENGLISH}, {"de", LANG_GERMAN},     {"fr", LANG_FRENCH}, {"es", LANG_SPANISH},
    {"it", LANG_ITALIAN}, {"pt", LANG_PORTUGUESE}, {"nl", LANG_DUTCH},
};

struct KnownCountry {
    const char* code;  // language and ISO 3166 country, as in "pt_BR"
    WORD sublanguage;
};

// Windows' sublanguage numbers for the countries of the known languages.
const KnownCountry kCountries[] = {
    {"en_US", 0x01}, {"en_GB", 0x02}, {"en_AU", 0x03}, {"en_CA", 0x04}, {"en_NZ", 0x05},
    {"en_IE", 0x06}, {"de_DE", 0x01}, {"de_CH", 0x02}, {"de_AT", 0x03}, {"de_LU", 0x04},
    {"fr_FR", 0x01}, {"fr_BE", 0x02}, {"fr_CA", 0x03}, {"fr_CH", 0x04}, {"fr_LU", 0x05},
    {"es_ES", 0x03}, {"es_MX", 0x02}, {"es_AR", 0x0B}, {"it_IT", 0x01}, {"it_CH", 0x02},
    {"nl_NL", 0x01}, {"nl_BE", 0x02}, {"pt_BR", 0x01}, {"pt_PT", 0x02},
};

// The layer runs the program on one thread, whose language this is; 0: the user's language.
LANGID thread_language = 0;

// The first entry of a gettext LANGUAGE list ("de:fr") that names a known language.
LANGID first_known(const char* list) {
    std::string entries = list;
    for (std::size_t start = 0; start <= entries.size();) {
        std::size_t end = entries.find(':', start);
        if (end == std::string::npos) {
            end = entries.size();
        }
        LANGID language =
            PlatformLanguageFromLocaleName(entries.substr(start, end - start).c_str());
        if (language != LANG_NEUTRAL) {
            return language;
        }
        start = end + 1;
    }
    return LANG_NEUTRAL;
}

const char* set_variable(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

LANGID PlatformLanguageFromLocaleName(const char* name) {
    if (name == nullptr) {
        return LANG_NEUTRAL;
    }
    // language[_COUNTRY][.codeset][@modifier]; browsers write "de-DE".
    std::string language, country;
    const char* p = name;
    for (; std::isalpha(static_cast<unsigned char>(*p)); ++p) {
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    }
    if (*p == '_' || *p == '-') {
        for (++p; std::isalpha(static_cast<unsigned char>(*p)); ++p) {
            country += static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
        }
    }
    for (const KnownLanguage& known : kLanguages) {
        if (language != known.code) {
            continue;
        }
        std::string both = language + "_" + country;
        for (const KnownCountry& place : kCountries) {
            if (both == place.code) {
                return MAKELANGID(known.primary, place.sublanguage);
            }
        }
        return MAKELANGID(known.primary, SUBLANG_NEUTRAL);
    }
    return LANG_NEUTRAL;
}

LANGID PlatformLanguageFromEnvironment() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (!locale) {
            locale = set_variable(name);
        }
    }
    LANGID language = PlatformLanguageFromLocaleName(locale);
    // gettext lets LANGUAGE, a list of preferences, override all three, except in the C locale.
    const char* preferences = set_variable("LANGUAGE");
    bool plain = !locale || std::strcmp(locale, "C") == 0 || std::strncmp(locale, "C.", 2) == 0 ||
                 std::strcmp(locale, "POSIX") == 0;
    if (preferences && !plain && first_known(preferences) != LANG_NEUTRAL) {
        language = first_known(preferences);
    }
    return language != LANG_NEUTRAL ? language : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
}

LANGID WINAPI GetUserDefaultUILanguage(void) {
    static const LANGID user = PlatformLanguageFromEnvironment();
    return user;
}

LANGID WINAPI GetThreadUILanguage(void) {
    return thread_language ? thread_language : GetUserDefaultUILanguage();
}

LANGID WINAPI SetThreadUILanguage(LANGID language) {
    thread_language = language;
    return GetThreadUILanguage();
}
