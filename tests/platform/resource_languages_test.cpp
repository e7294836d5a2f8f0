// Tests of the game's resources in every language it ships (each translation complete, with
// the English structure and mnemonics unique within each menu), of how the layer picks a
// resource's language as Windows does, and of where the user's language comes from.
#include "platform/backend.h"
#include "platform/message_box_buttons.h"
#include "platform/resources.h"
#include "platform/test_driver.h"
#include "res/resource.h"
#include "tests/support/game_languages.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

const LANGID kEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

// ---- Picking a language -----------------------------------------------------------------

TEST(ResourceLanguage, FallsBackFromTheLanguageToItsPrimaryThenToEnglish) {
    const LANGID de = MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL);
    const LANGID deAT = MAKELANGID(LANG_GERMAN, 0x03);
    const LANGID ptBR = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN);
    const LANGID ptPT = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE);
    const LANGID enGB = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK);
    const LANGID fr = MAKELANGID(LANG_FRENCH, SUBLANG_NEUTRAL);
    const LANGID sv = MAKELANGID(0x1D, 0x01);  // a language with no resources
    struct Case {
        std::vector<LANGID> available;
        LANGID wanted;
        int picked;  // index into available
    };
    const Case cases[] = {
        {{kEnglish, de, ptBR}, deAT, 1},    // primary language, neutral sublanguage
        {{kEnglish, deAT, de}, deAT, 1},    // the very language first
        {{kEnglish, ptBR}, ptPT, 1},        // another sublanguage of the primary
        {{de, kEnglish, ptBR}, sv, 1},      // US English
        {{de, enGB, fr}, sv, 1},            // any English when US English is missing
        {{de, fr}, sv, 0},                  // the first listed, as a last resort
        {{kEnglish, de}, kEnglish, 0},      // an English user
        {{kEnglish, enGB}, enGB, 1},        // British before US for a British user
        {{kEnglish}, de, 0},                // a resource nobody translated
        {{}, de, -1},                       // nothing to pick from
        {{kEnglish, de, fr, ptBR}, fr, 2},  // another language of the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("wanted 0x" + std::to_string(c.wanted) + ", " +
                     std::to_string(c.available.size()) + " available");
        EXPECT_EQ(FindLocalizedLanguage(c.available.data(), static_cast<int>(c.available.size()),
                                        c.wanted),
                  c.picked);
    }
}

TEST(ResourceLanguage, LocaleNamesMeanTheirLanguageAndCountry) {
    struct Case {
        const char* name;
        LANGID language;
    };
    const Case cases[] = {
        {"de_DE.UTF-8", MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)},
        {"de_AT.UTF-8@euro", MAKELANGID(LANG_GERMAN, 0x03)},
        {"de", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)},
        {"de_XX", MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL)},
        {"fr-CA", MAKELANGID(LANG_FRENCH, 0x03)},
        {"es_ES", MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN)},
        {"pt-BR", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN)},
        {"pt_PT", MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE)},
        {"IT_it", MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN)},
        {"nl_BE.ISO-8859-1", MAKELANGID(LANG_DUTCH, 0x02)},
        {"en_GB.UTF-8", MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK)},
        {"C", LANG_NEUTRAL},
        {"C.UTF-8", LANG_NEUTRAL},
        {"POSIX", LANG_NEUTRAL},
        {"sv_SE.UTF-8", LANG_NEUTRAL},
        {"deu", LANG_NEUTRAL},
        {"", LANG_NEUTRAL},
        {nullptr, LANG_NEUTRAL},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlatformLanguageFromLocaleName(c.name), c.language) << (c.name ? c.name : "null");
    }
}

// Sets the locale variables for one case and puts back what was there.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~LocaleEnvironment() {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
        }
    }
    static void set(const char* name, const char* value) {
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST(ResourceLanguage, TheEnvironmentIsReadInGettextsOrder) {
    const LANGID de = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);
    const LANGID fr = MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH);
    const LANGID nl = MAKELANGID(LANG_DUTCH, SUBLANG_NEUTRAL);
    struct Case {
        const char* language;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; null: unset
        const char* all;
        const char* messages;
        const char* lang;
        LANGID expected;
    };
    const Case cases[] = {
        {nullptr, "de_DE.UTF-8", "fr_FR.UTF-8", "nl_NL.UTF-8", de},
        {nullptr, nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", fr},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", fr},
        {nullptr, "", "", "de_DE.UTF-8", de},  // empty counts as unset
        {nullptr, "C", nullptr, "de_DE.UTF-8", kEnglish},
        {nullptr, nullptr, nullptr, nullptr, kEnglish},
        {nullptr, "sv_SE.UTF-8", nullptr, nullptr, kEnglish},
        {"nl:de", "fr_FR.UTF-8", nullptr, nullptr, nl},  // LANGUAGE's first known entry
        {"sv:fr_FR", nullptr, nullptr, "de_DE.UTF-8", fr},
        {"nl", "C.UTF-8", nullptr, nullptr, kEnglish},  // ignored in the C locale
        {"nl", nullptr, nullptr, nullptr, kEnglish},
    };
    LocaleEnvironment restore;
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.all, c.messages, c.lang};
        for (int i = 0; i < 4; ++i) {
            LocaleEnvironment::set(LocaleEnvironment::kNames[i], values[i]);
        }
        SCOPED_TRACE(std::string("LANGUAGE=") + (c.language ? c.language : "-") + " LC_ALL=" +
                     (c.all ? c.all : "-") + " LC_MESSAGES=" + (c.messages ? c.messages : "-") +
                     " LANG=" + (c.lang ? c.lang : "-"));
        EXPECT_EQ(PlatformLanguageFromEnvironment(), c.expected);
    }
}

// The system's own words: a message box's buttons and the caption of one given none.
TEST(ResourceLanguage, MessageBoxesSpeakTheThreadsLanguage) {
    const LANGID es = MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN);
    const LANGID pt = MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN);
    struct Case {
        LANGID language;
        UINT type;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {kEnglish, MB_OK, {"OK"}},
        {kEnglish, MB_YESNOCANCEL, {"&Yes", "&No", "Cancel"}},
        {es, MB_OK, {"Aceptar"}},
        {es, MB_YESNO, {"&S\xED", "&No"}},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), MB_OKCANCEL, {"OK", "Abbrechen"}},
        {pt, MB_YESNOCANCEL, {"&Sim", "&N\xE3o", "Cancelar"}},
        {MAKELANGID(LANG_DUTCH, SUBLANG_DUTCH), 5, {"&Opnieuw", "Annuleren"}},  // retry, cancel
        {MAKELANGID(0x1D, 0x01), MB_OK, {"OK"}},                                // Swedish: English
    };
    for (const Case& c : cases) {
        SetThreadUILanguage(c.language);
        std::vector<std::string> texts;
        for (const MessageBoxButton& button : PlatformMessageBoxButtons(c.type)) {
            texts.push_back(button.text);
        }
        EXPECT_EQ(texts, c.texts) << "language 0x" << std::hex << c.language;
    }
    // Within each box of each language, no two buttons share a mnemonic.
    const UINT kTypes[] = {MB_OK, MB_OKCANCEL, 2, MB_YESNOCANCEL, MB_YESNO, 5, 6};
    for (WORD primary : {LANG_ENGLISH, LANG_GERMAN, LANG_FRENCH, LANG_SPANISH, LANG_ITALIAN,
                         LANG_PORTUGUESE, LANG_DUTCH}) {
        SetThreadUILanguage(MAKELANGID(primary, SUBLANG_NEUTRAL));
        for (UINT type : kTypes) {
            std::set<char> keys;
            for (const MessageBoxButton& button : PlatformMessageBoxButtons(type)) {
                const char* amp = std::strchr(button.text, '&');
                EXPECT_TRUE(amp == nullptr || keys.insert(std::tolower(amp[1])).second)
                    << button.text << " in box type " << type << ", language " << primary;
            }
        }
    }
    SetThreadUILanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    TestClearModalLog();
    MessageBoxA(nullptr, "text", nullptr, MB_OK);
    ASSERT_EQ(TestModalLog().size(), 1u);
    EXPECT_EQ(TestModalLog()[0].caption, "Fehler");
    TestClearModalLog();
    SetThreadUILanguage(0);
}

// ---- The game's translations ------------------------------------------------------------

#if defined(VEXAPEG_RC_COMPILER)  // the game's resources are linked in

// Serves the resources in one language for the length of a scope.
class InLanguage {
public:
    explicit InLanguage(LANGID language) { SetThreadUILanguage(language); }
    ~InLanguage() { SetThreadUILanguage(0); }
};

const UINT kStringIds[] = {
    IDS_HINT_CAPTION,  IDS_HINT_ALL_FIT,  IDS_HINT_MANY_FIT, IDS_HINT_ONE_FITS, IDS_COLOUR_NAME_1,
    IDS_COLOUR_NAME_2, IDS_COLOUR_NAME_3, IDS_COLOUR_NAME_4, IDS_COLOUR_NAME_5, IDS_COLOUR_NAME_6,
    IDS_RANDOM,        IDS_GAME_OVER,     IDS_REQUIRES_NT};

// The letter after the single '&' of a text, lower case; 0 when there is none or several.
char mnemonic(const char* text) {
    char found = 0;
    int count = 0;
    for (const char* p = text; *p; ++p) {
        if (*p == '&' && p[1] == '&') {
            ++p;
        } else if (*p == '&' && p[1]) {
            found = static_cast<char>(std::tolower(static_cast<unsigned char>(p[1])));
            ++count;
        }
    }
    return count == 1 ? found : 0;
}

// Every item of one menu level has one mnemonic, none shared with a sibling.
void ExpectUniqueMnemonics(const MenuItemResource* items, int count, const std::string& where) {
    std::set<char> seen;
    for (int i = 0; i < count; ++i) {
        if (items[i].flags & MF_SEPARATOR) {
            continue;
        }
        char key = mnemonic(items[i].text);
        EXPECT_NE(key, 0) << where << ": \"" << items[i].text << "\" needs one mnemonic";
        EXPECT_TRUE(key == 0 || seen.insert(key).second)
            << where << ": mnemonic '" << key << "' of \"" << items[i].text << "\" repeats";
    }
}

TEST(GameLanguages, EveryLanguageHasTheWholeMenuWithUniqueMnemonics) {
    const MenuResource* english = FindMenuResource(IDR_MAIN_MENU);
    ASSERT_NE(english, nullptr);
    for (const GameLanguage& language : kGameLanguages) {
        SCOPED_TRACE(language.name);
        InLanguage in(language.id);
        const MenuResource* menu = FindMenuResource(IDR_MAIN_MENU);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->language, language.id) << "the menu is not translated";
        ASSERT_EQ(menu->itemCount, english->itemCount);
        ExpectUniqueMnemonics(menu->items, menu->itemCount, "menu bar");
        for (int p = 0; p < menu->itemCount; ++p) {
            const MenuItemResource& popup = menu->items[p];
            const MenuItemResource& model = english->items[p];
            EXPECT_EQ(popup.flags, model.flags);
            ASSERT_EQ(popup.childCount, model.childCount) << popup.text;
            ExpectUniqueMnemonics(popup.children, popup.childCount, popup.text);
            for (int i = 0; i < popup.childCount; ++i) {
                EXPECT_EQ(popup.children[i].id, model.children[i].id) << popup.text << " " << i;
                EXPECT_EQ(popup.children[i].flags, model.children[i].flags)
                    << popup.text << " " << i;
            }
        }
    }
}

TEST(GameLanguages, EveryLanguageHasBothDialogsWithTheEnglishControls) {
    for (int id : {IDD_ABOUT, IDD_HOW_TO_PLAY}) {
        const DialogResource* english = FindDialogResource(id);
        ASSERT_NE(english, nullptr);
        for (const GameLanguage& language : kGameLanguages) {
            SCOPED_TRACE(std::string(language.name) + ", dialog " + std::to_string(id));
            InLanguage in(language.id);
            const DialogResource* dialog = FindDialogResource(id);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->language, language.id) << "the dialog is not translated";
            EXPECT_EQ(dialog->style, english->style);
            EXPECT_STRNE(dialog->caption, "");
            ASSERT_EQ(dialog->controlCount, english->controlCount);
            for (int i = 0; i < dialog->controlCount; ++i) {
                const DialogControlResource& control = dialog->controls[i];
                EXPECT_STREQ(control.className, english->controls[i].className);
                EXPECT_EQ(control.id, english->controls[i].id);
                EXPECT_EQ(control.style, english->controls[i].style);
                EXPECT_EQ(control.iconId, english->controls[i].iconId);
                EXPECT_EQ(std::string(control.text).empty(), control.iconId != 0) << i;
                // Inside the dialog, whatever its rectangles.
                EXPECT_LE(control.x + control.cx, dialog->cx) << control.text;
                EXPECT_LE(control.y + control.cy, dialog->cy) << control.text;
            }
        }
    }
}

TEST(GameLanguages, EveryLanguageHasEveryStringWithTheSameFormatting) {
    for (const GameLanguage& language : kGameLanguages) {
        SCOPED_TRACE(language.name);
        InLanguage in(language.id);
        for (UINT id : kStringIds) {
            const StringResource* text = FindStringResource(static_cast<int>(id));
            ASSERT_NE(text, nullptr) << "string " << id;
            EXPECT_EQ(text->language, language.id) << "string " << id << " is not translated";
            EXPECT_STRNE(text->text, "") << "string " << id;
            // The code fills in the same arguments in every language.
            auto conversions = [](const char* s) {
                std::string found;
                for (const char* p = s; *p; ++p) {
                    if (*p == '%' && p[1]) {
                        found += *++p;
                    }
                }
                return found;
            };
            SetThreadUILanguage(kEnglish);
            std::string english = conversions(FindStringResource(static_cast<int>(id))->text);
            SetThreadUILanguage(language.id);
            EXPECT_EQ(conversions(text->text), english) << "string " << id;
        }
    }
}

// The text of the popup at `position` of a menu bar, or of the item with command `id`.
std::string menu_text(HMENU bar, int position, int id) {
    PlatformMenuItemInfo popup{};
    for (int p = 0; PlatformMenuItem(bar, p, &popup); ++p) {
        if (p == position) {
            return popup.text;
        }
        PlatformMenuItemInfo item{};
        for (int i = 0; PlatformMenuItem(popup.submenu, i, &item); ++i) {
            if (id >= 0 && item.id == static_cast<UINT>(id)) {
                return item.text;
            }
        }
    }
    return "(none)";
}

// A few texts of each language, as the player reads them: the script's UTF-8 arrives in
// code page 1252, and LoadStringA, LoadMenuA and the dialogs serve the user's language.
TEST(GameLanguages, TextsArriveInTheirLanguageInCodePage1252) {
    enum Resource { kMenuPopup, kMenuItem, kDialogCaption, kString };
    struct Case {
        LANGID language;
        Resource resource;
        int id;  // popup position, command id, dialog id or string id
        const char* text;
    };
    const LANGID de = MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN);  // a German user in Germany
    const Case cases[] = {
        {kEnglish, kMenuPopup, 0, "&File"},
        {kEnglish, kString, IDS_RANDOM, "Random"},
        {kEnglish, kString, IDS_GAME_OVER, "Game Over"},
        {de, kMenuPopup, 0, "&Datei"},
        {de, kMenuItem, IDM_NEW_GAME, "&Neues Spiel"},
        {de, kDialogCaption, IDD_ABOUT,
         "\xDC"
         "ber Vexapeg"},
        {de, kString, IDS_COLOUR_NAME_3, "Gr\xFCn"},
        {MAKELANGID(LANG_FRENCH, 0x03), kMenuPopup, 0, "&Fichier"},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH), kString, IDS_GAME_OVER,
         "Partie termin\xE9"
         "e"},
        {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), kDialogCaption, IDD_HOW_TO_PLAY,
         "C\xF3mo jugar"},
        {MAKELANGID(LANG_SPANISH, 0x02), kMenuPopup, 2, "Ay&uda"},
        {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), kMenuItem, IDM_EXIT, "&Esci"},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), kMenuPopup, 1,
         "&Op\xE7\xF5"
         "es"},
        {MAKELANGID(LANG_DUTCH, 0x02), kString, IDS_RANDOM, "Toeval"},
        {MAKELANGID(0x1D, 0x01), kMenuPopup, 0, "&File"},  // Swedish: English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        InLanguage in(c.language);
        std::string shown;
        if (c.resource == kString) {
            char buffer[256];
            int length = LoadStringA(PlatformModuleHandle(), static_cast<UINT>(c.id), buffer,
                                     static_cast<int>(sizeof buffer));
            EXPECT_EQ(length, static_cast<int>(std::string(buffer).size()));
            shown = buffer;
        } else if (c.resource == kDialogCaption) {
            shown = FindDialogResource(c.id)->caption;
        } else {
            HMENU menu = LoadMenuA(PlatformModuleHandle(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
            ASSERT_NE(menu, nullptr);
            shown =
                c.resource == kMenuPopup ? menu_text(menu, c.id, -1) : menu_text(menu, -1, c.id);
            DestroyMenu(menu);
        }
        EXPECT_EQ(shown, c.text);
    }
}

TEST(GameLanguages, LoadStringCopiesWhatFitsAndEndsTheBuffer) {
    InLanguage in(kEnglish);
    HINSTANCE module = PlatformModuleHandle();
    struct Case {
        UINT id;
        int size;
        int length;
        const char* text;
    };
    const Case cases[] = {
        {IDS_GAME_OVER, 64, 9, "Game Over"},
        {IDS_GAME_OVER, 10, 9, "Game Over"},  // just room for the end
        {IDS_GAME_OVER, 5, 4, "Game"},        // cut, and still ended
        {IDS_GAME_OVER, 1, 0, ""},
        {IDS_HINT_CAPTION + 5, 64, 0, ""},  // a gap in a block that exists
        {4000, 64, 0, ""},                  // a block that does not exist
        {0x10000 + IDS_GAME_OVER, 64, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " into " + std::to_string(c.size));
        char buffer[64];
        std::fill(std::begin(buffer), std::end(buffer), 'x');
        EXPECT_EQ(LoadStringA(module, c.id, buffer, c.size), c.length);
        EXPECT_STREQ(buffer, c.text);
    }
    char untouched = 'x';
    EXPECT_EQ(LoadStringA(module, IDS_GAME_OVER, &untouched, 0), 0);
    EXPECT_EQ(untouched, 'x');
    EXPECT_EQ(LoadStringA(module, IDS_GAME_OVER, nullptr, 64), 0);
}

#endif

}  // namespace
