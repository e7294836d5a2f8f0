// Conversions between the Windows-1252 code page and UTF-8. 1252 is Latin-1 except for the
// bytes 0x80 to 0x9F, which hold typographic characters (the euro sign, quotes, dashes, ...).
#include "platform/ansi_code_page.h"

#include <cstdint>

namespace {

// The characters of 0x80 .. 0x9F; 0 where 1252 defines none.
const char32_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

void append_utf8(char32_t c, std::string* out) {
    if (c < 0x80) {
        *out += static_cast<char>(c);
    } else if (c < 0x800) {
        *out += static_cast<char>(0xC0 | (c >> 6));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out += static_cast<char>(0xE0 | (c >> 12));
        *out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The next character of a UTF-8 string at *pos, or -1 for a malformed or overlong sequence.
std::int32_t next_utf8(const std::string& text, std::size_t* pos) {
    unsigned char lead = static_cast<unsigned char>(text[(*pos)++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0 || lead >= 0xF8) {
        return -1;
    }
    std::int32_t value = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        if (*pos >= text.size() || (static_cast<unsigned char>(text[*pos]) & 0xC0) != 0x80) {
            return -1;
        }
        value = (value << 6) | (static_cast<unsigned char>(text[(*pos)++]) & 0x3F);
    }
    static const std::int32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    return value < kSmallest[extra] ? -1 : value;
}

}  // namespace

std::string PlatformAnsiToUtf8(const char* text) {
    std::string out;
    for (const char* p = text ? text : ""; *p; ++p) {
        unsigned char c = static_cast<unsigned char>(*p);
        char32_t mapped = c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : c;
        append_utf8(mapped ? mapped : 0xFFFD, &out);
    }
    return out;
}

bool PlatformUtf8ToAnsi(const std::string& text, std::string* out) {
    out->clear();
    for (std::size_t pos = 0; pos < text.size();) {
        std::int32_t c = next_utf8(text, &pos);
        if (c < 0) {
            return false;
        }
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            *out += static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int i = 0; i < 32; ++i) {
            if (kHighControls[i] != 0 && static_cast<std::int32_t>(kHighControls[i]) == c) {
                found = i;
            }
        }
        if (found < 0) {
            return false;
        }
        *out += static_cast<char>(0x80 + found);
    }
    return true;
}
