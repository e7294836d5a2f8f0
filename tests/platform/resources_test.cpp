// Tests of the compiled resources as the layer serves them (the main menu, the two dialog
// templates, the peg bitmaps and the icon, all compiled from res/vexapeg.rc at build time)
// and of how the resource compiler rejects broken scripts.
#include "platform/resources.h"
#include "platform/backend.h"
#include "platform/gdi_bridge.h"
#include "res/resource.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

#if !defined(VEXAPEG_RC_COMPILER)
// This build left out the resource compiler, so no resources are linked into the tests.
TEST(Resources, NeedTheResourceCompiler) {
    GTEST_SKIP() << "tools/rc is not part of this build; the resource tests did not run";
}
#else

HINSTANCE module() {
    return PlatformModuleHandle();
}

// ---- The menu --------------------------------------------------------------------------

struct ExpectedItem {
    const char* text;  // null for a separator
    UINT id;
    UINT flags;
};

struct ExpectedPopup {
    const char* text;
    std::vector<ExpectedItem> items;
};

const std::vector<ExpectedPopup>& expected_menu() {
    static const std::vector<ExpectedPopup> kMenu = {
        {"&File",
         {{"&New Game", IDM_NEW_GAME, MF_STRING},
          {nullptr, 0, MF_SEPARATOR},
          {"E&xit", IDM_EXIT, MF_STRING}}},
        {"&Option",
         {{"&Play VS Computer", IDM_PLAY_VS_COMPUTER, MF_CHECKED},
          {"&Automatic Random Code", IDM_AUTO_RANDOM_CODE, MF_STRING},
          {"E&xpert Computer", IDM_EXPERT_COMPUTER, MF_STRING},
          {"Show Colour &Numbers", IDM_SHOW_COLOUR_NUMBERS, MF_STRING}}},
        {"&Help",
         {{"H&int", IDM_HINT, MF_GRAYED},
          {"&How To Play", IDM_HOW_TO_PLAY, MF_STRING},
          {nullptr, 0, MF_SEPARATOR},
          {"&About", IDM_ABOUT, MF_STRING}}},
    };
    return kMenu;
}

TEST(MenuResource, HasThePopupsItemsSeparatorsAndInitialStates) {
    const MenuResource* menu = FindMenuResource(IDR_MAIN_MENU);
    ASSERT_NE(menu, nullptr);
    const auto& expected = expected_menu();
    ASSERT_EQ(menu->itemCount, static_cast<int>(expected.size()));
    for (int p = 0; p < menu->itemCount; ++p) {
        const MenuItemResource& popup = menu->items[p];
        SCOPED_TRACE(expected[p].text);
        EXPECT_STREQ(popup.text, expected[p].text);
        EXPECT_EQ(popup.flags, static_cast<UINT>(MF_POPUP));
        EXPECT_EQ(popup.id, 0u);
        ASSERT_EQ(popup.childCount, static_cast<int>(expected[p].items.size()));
        for (int i = 0; i < popup.childCount; ++i) {
            const MenuItemResource& item = popup.children[i];
            const ExpectedItem& want = expected[p].items[i];
            SCOPED_TRACE("item " + std::to_string(i));
            if (want.text == nullptr) {
                EXPECT_EQ(item.text, nullptr);
            } else {
                EXPECT_STREQ(item.text, want.text);
            }
            EXPECT_EQ(item.id, want.id);
            EXPECT_EQ(item.flags, want.flags);
            EXPECT_EQ(item.childCount, 0);
        }
    }
}

TEST(MenuResource, LoadsWithPlayVsComputerCheckedAndAutomaticRandomCodeNot) {
    HMENU menu = LoadMenuA(module(), MAKEINTRESOURCEA(IDR_MAIN_MENU));
    ASSERT_NE(menu, nullptr);
    const auto& expected = expected_menu();
    for (UINT p = 0; p < expected.size(); ++p) {
        UINT state = GetMenuState(menu, p, MF_BYPOSITION);
        EXPECT_EQ(state & 0xFF, static_cast<UINT>(MF_POPUP)) << expected[p].text;
        EXPECT_EQ(state >> 8, expected[p].items.size()) << expected[p].text;
        for (const ExpectedItem& item : expected[p].items) {
            if (item.text == nullptr) {
                continue;
            }
            EXPECT_EQ(GetMenuState(menu, item.id, MF_BYCOMMAND), item.flags) << item.text;
        }
    }
    EXPECT_EQ(GetMenuState(menu, static_cast<UINT>(expected.size()), MF_BYPOSITION),
              static_cast<UINT>(-1));
    DestroyMenu(menu);
}

// ---- The dialogs -----------------------------------------------------------------------

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD kOkStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON;
constexpr DWORD kCentred = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_CENTER;
constexpr DWORD kLeft = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

struct ExpectedDialog {
    int id;
    const char* caption;
    int x, y, cx, cy;
    std::vector<DialogControlResource> controls;  // text null: any non-empty text
};

std::vector<ExpectedDialog> expected_dialogs() {
    return {
        {IDD_ABOUT,
         "About Vexapeg",
         100,
         80,
         148,
         89,
         {
             {"BUTTON", "OK", 0, IDOK, kOkStyle, 49, 68, 50, 14},
             {"STATIC", "", IDI_APP, -1, WS_CHILD | WS_VISIBLE | SS_ICON, 7, 7, 21, 20},
             {"STATIC", "Vexapeg", 0, -1, kCentred, 53, 13, 41, 10},
             {"STATIC", nullptr, 0, -1, kCentred, 39, 42, 69, 8},
             {"STATIC", nullptr, 0, -1, kCentred, 36, 53, 76, 8},
             {"STATIC", " Version 1.01", 0, -1, kCentred, 54, 24, 39, 8},
         }},
        {IDD_HOW_TO_PLAY,
         "How To Play ",
         70,
         10,
         182,
         193,
         {
             {"BUTTON", "OK", 0, IDOK, kOkStyle, 66, 172, 50, 14},
             {"STATIC",
              "The goal of this game is to guess the computer's colors combination before it "
              "discovers yours.",
              0, -1, kLeft, 17, 16, 146, 17},
             {"STATIC",
              "At the first stage you need to set you own combination in the top right place or "
              "to press the random button.",
              0, -1, kLeft, 17, 35, 145, 27},
             {"STATIC", "Afterward you can start guessing the computer's combination.", 0, -1,
              kLeft, 17, 64, 149, 18},
             {"STATIC",
              "After filling the four holes you'll see the result of your guess, black means you "
              "got the right color at the right place and white means you only got the right "
              "color.",
              0, -1, kLeft, 17, 84, 141, 33},
             {"STATIC",
              "You can skip the first stage by choosing Automatic Random Code at the Option "
              "menu.You can choose to play without a computer opponent by unchecking the Play VS "
              "Computer also found under Option menu.",
              0, -1, kLeft, 17, 119, 136, 41},
         }},
    };
}

TEST(DialogResource, TemplatesHaveTheirCaptionStyleFontRectanglesIdsAndTexts) {
    for (const ExpectedDialog& want : expected_dialogs()) {
        SCOPED_TRACE(want.caption);
        const DialogResource* dialog = FindDialogResource(want.id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_STREQ(dialog->caption, want.caption);
        EXPECT_EQ(dialog->style, kDialogStyle);
        EXPECT_STREQ(dialog->fontName, "MS Sans Serif");
        EXPECT_EQ(dialog->pointSize, 10);
        EXPECT_EQ(dialog->x, want.x);
        EXPECT_EQ(dialog->y, want.y);
        EXPECT_EQ(dialog->cx, want.cx);
        EXPECT_EQ(dialog->cy, want.cy);
        ASSERT_EQ(dialog->controlCount, static_cast<int>(want.controls.size()));
        for (int i = 0; i < dialog->controlCount; ++i) {
            const DialogControlResource& got = dialog->controls[i];
            const DialogControlResource& control = want.controls[i];
            SCOPED_TRACE("control " + std::to_string(i));
            EXPECT_STREQ(got.className, control.className);
            if (control.text == nullptr) {
                ASSERT_NE(got.text, nullptr);
                EXPECT_GT(std::string(got.text).size(), 0u) << "a credit line is empty";
            } else {
                EXPECT_STREQ(got.text, control.text);
            }
            EXPECT_EQ(got.iconId, control.iconId);
            EXPECT_EQ(got.id, control.id);
            EXPECT_EQ(got.style, control.style);
            EXPECT_EQ(got.x, control.x);
            EXPECT_EQ(got.y, control.y);
            EXPECT_EQ(got.cx, control.cx);
            EXPECT_EQ(got.cy, control.cy);
        }
    }
}

// ---- The peg bitmaps -------------------------------------------------------------------

// Reads an 8-bit .bmp with a colour table as 0x00RRGGBB pixels, top row first: just enough
// of the format to check the compiled pixels against the committed files.
std::vector<std::uint32_t> read_8bit_bmp(const std::string& path, int* width, int* height) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> b((std::istreambuf_iterator<char>(in)),
                                 std::istreambuf_iterator<char>());
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 |
                                          b[at + 3] << 24);
    };
    if (b.size() < 54 || b[0] != 'B' || b[28] != 8) {
        return {};
    }
    *width = static_cast<int>(u32(18));
    *height = static_cast<int>(u32(22));
    std::size_t table = 14 + u32(14);
    std::size_t rows = u32(10);
    std::size_t stride = (static_cast<std::size_t>(*width) + 3) / 4 * 4;
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < *height; ++y) {
        for (int x = 0; x < *width; ++x) {
            std::size_t entry = table + 4 * b[rows + stride * (*height - 1 - y) + x];
            pixels.push_back(
                static_cast<std::uint32_t>(b[entry + 2] << 16 | b[entry + 1] << 8 | b[entry]));
        }
    }
    return pixels;
}

struct PegColour {
    int colour;
    const char* name;
    bool red, green, blue;  // the channels that are lit in this colour
};

const PegColour kPegColours[] = {
    {1, "red", true, false, false},   {2, "yellow", true, true, false},
    {3, "green", false, true, false}, {4, "cyan", false, true, true},
    {5, "blue", false, false, true},  {6, "magenta", true, false, true},
};

std::uint32_t pixel_at(const PixelView& view, int x, int y) {
    return view.pixels[y * view.stride + x];
}

int brightness(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16 & 0xFF) + (rgb >> 8 & 0xFF) + (rgb & 0xFF));
}

TEST(PegBitmaps, LoadAs32By32InTheirColourOnWhiteLitFromTheUpperLeft) {
    for (const PegColour& peg : kPegColours) {
        SCOPED_TRACE(peg.name);
        HBITMAP bitmap = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_PEG1 + peg.colour - 1));
        ASSERT_NE(bitmap, nullptr);
        PixelView view{};
        ASSERT_TRUE(PlatformBitmapPixels(bitmap, &view));
        ASSERT_EQ(view.width, 32);
        ASSERT_EQ(view.height, 32);

        std::uint32_t centre = pixel_at(view, 16, 16);
        const bool lit[3] = {peg.red, peg.green, peg.blue};
        for (int c = 0; c < 3; ++c) {
            std::uint32_t channel = centre >> (16 - 8 * c) & 0xFF;
            if (lit[c]) {
                EXPECT_GE(channel, 0x80u) << "centre " << std::hex << centre;
            } else {
                EXPECT_LE(channel, 0x40u) << "centre " << std::hex << centre;
            }
        }
        for (auto [x, y] : {std::pair{0, 0}, {31, 0}, {0, 31}, {31, 31}}) {
            EXPECT_EQ(pixel_at(view, x, y), 0xFFFFFFu) << "corner " << x << ", " << y;
        }
        EXPECT_GT(brightness(pixel_at(view, 10, 10)), brightness(pixel_at(view, 21, 21)));
        DeleteObject(bitmap);
    }
}

TEST(PegBitmaps, HoldExactlyTheColourTableColoursOfTheCommittedFiles) {
    for (const PegColour& peg : kPegColours) {
        SCOPED_TRACE(peg.name);
        int width = 0, height = 0;
        std::vector<std::uint32_t> file = read_8bit_bmp(
            std::string(VEXAPEG_RES_DIR) + "/peg" + std::to_string(peg.colour) + ".bmp", &width,
            &height);
        ASSERT_EQ(file.size(), 32u * 32u);
        HBITMAP bitmap = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_PEG1 + peg.colour - 1));
        PixelView view{};
        ASSERT_TRUE(PlatformBitmapPixels(bitmap, &view));
        int differences = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                if (pixel_at(view, x, y) != file[y * 32 + x] && ++differences <= 5) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << ": " << std::hex
                                  << pixel_at(view, x, y) << " instead of " << file[y * 32 + x];
                }
            }
        }
        EXPECT_EQ(differences, 0);
        DeleteObject(bitmap);
    }
}

TEST(PegBitmaps, EachLoadIsAFreshBitmapThatWorksInAMemoryDC) {
    HBITMAP first = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_PEG1));
    HBITMAP second = LoadBitmapA(module(), MAKEINTRESOURCEA(IDB_PEG1));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);

    HDC dc = CreateCompatibleDC(nullptr);
    ASSERT_NE(SelectObject(dc, first), nullptr);
    PixelView view{};
    ASSERT_TRUE(PlatformBitmapPixels(first, &view));
    std::uint32_t centre = pixel_at(view, 16, 16);
    COLORREF expected = RGB(centre >> 16 & 0xFF, centre >> 8 & 0xFF, centre & 0xFF);
    EXPECT_EQ(GetPixel(dc, 16, 16), expected);

    // Drawing into one loaded copy, as the peg drawing does, leaves the other untouched.
    BitBlt(dc, 0, 0, 32, 32, nullptr, 0, 0, WHITENESS);
    PixelView other{};
    ASSERT_TRUE(PlatformBitmapPixels(second, &other));
    EXPECT_EQ(pixel_at(other, 16, 16), centre);
    DeleteDC(dc);
    DeleteObject(first);
    DeleteObject(second);
}

// ---- The icon --------------------------------------------------------------------------

TEST(AppIcon, LoadsAsOneSharedHandleWithA32And16PixelImage) {
    HICON icon = LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP)), icon);
    struct Case {
        int asked, width;
    };
    // The exact size, else the smallest larger image, else the largest one.
    for (Case c : {Case{32, 32}, {16, 16}, {8, 16}, {20, 32}, {48, 32}, {256, 32}}) {
        IconImageResource image{};
        ASSERT_TRUE(PlatformIconImage(icon, c.asked, &image)) << c.asked;
        EXPECT_EQ(image.width, c.width) << c.asked;
        EXPECT_EQ(image.height, c.width) << c.asked;
        EXPECT_NE(image.pixels, nullptr);
    }
    IconImageResource image{};
    EXPECT_FALSE(PlatformIconImage(nullptr, 32, &image));
    EXPECT_FALSE(PlatformIconImage(reinterpret_cast<HICON>(&image), 32, &image));
}

// The icon shows the main window: a column with the six colours from top to bottom beside
// grey boards with black holes, in sixteen colours and without transparent pixels.
TEST(AppIcon, ImagesShowTheSixColoursTopToBottomBesideGreyBoardsWithHoles) {
    HICON icon = LoadIconA(module(), MAKEINTRESOURCEA(IDI_APP));
    const std::uint32_t kColours[6] = {0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF};
    const std::uint32_t kVga[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                    0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                    0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    for (int size : {32, 16}) {
        SCOPED_TRACE(size);
        IconImageResource image{};
        ASSERT_TRUE(PlatformIconImage(icon, size, &image));
        ASSERT_EQ(image.width, size);
        int greyLeft = size, holesInGrey = 0;
        double meanY[6] = {};
        int rightmostDot = -1;
        for (int c = 0; c < 6; ++c) {
            int count = 0;
            for (int y = 0; y < size; ++y) {
                for (int x = 0; x < size; ++x) {
                    if ((image.pixels[y * size + x] & 0xFFFFFF) != kColours[c]) {
                        continue;
                    }
                    meanY[c] += y;
                    ++count;
                    rightmostDot = std::max(rightmostDot, x);
                }
            }
            ASSERT_GT(count, 0) << "colour " << c + 1;
            meanY[c] /= count;
            if (c > 0) {
                EXPECT_LT(meanY[c - 1], meanY[c]) << "colour " << c + 1;
            }
        }
        for (int y = 1; y + 1 < size; ++y) {
            for (int x = 1; x + 1 < size; ++x) {
                std::uint32_t argb = image.pixels[y * size + x];
                EXPECT_EQ(argb >> 24, 0xFFu);
                EXPECT_NE(std::find(kVga, kVga + 16, argb & 0xFFFFFF), kVga + 16);
                if ((argb & 0xFFFFFF) == 0x808080) {
                    greyLeft = std::min(greyLeft, x);
                }
                bool black = (argb & 0xFFFFFF) == 0;
                bool greyAround = (image.pixels[y * size + x - 1] & 0xFFFFFF) == 0x808080 &&
                                  (image.pixels[y * size + x + 1] & 0xFFFFFF) == 0x808080;
                if (black && greyAround) {
                    ++holesInGrey;
                }
            }
        }
        EXPECT_LT(rightmostDot, greyLeft) << "the colours stand left of the boards";
        EXPECT_GE(holesInGrey, 2 * 2 * 3) << "two boards with rows of holes";
    }
}

// ---- Unknown resources -----------------------------------------------------------------

TEST(Resources, UnknownIdsAndNamesGiveNull) {
    struct Case {
        const char* what;
        bool found;
    };
    const Case cases[] = {
        {"bitmap 110", LoadBitmapA(module(), MAKEINTRESOURCEA(110)) != nullptr},
        {"bitmap 117 (the icon's id)", LoadBitmapA(module(), MAKEINTRESOURCEA(117)) != nullptr},
        {"bitmap by name", LoadBitmapA(module(), "IDB_PEG1") != nullptr},
        {"icon 111 (a bitmap's id)", LoadIconA(module(), MAKEINTRESOURCEA(111)) != nullptr},
        {"icon 32512", LoadIconA(module(), MAKEINTRESOURCEA(32512)) != nullptr},
        {"menu 108", LoadMenuA(module(), MAKEINTRESOURCEA(108)) != nullptr},
        {"dialog 120", FindDialogResource(120) != nullptr},
        {"dialog 107 (the menu's id)", FindDialogResource(IDR_MAIN_MENU) != nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.found) << c.what;
    }

    HBITMAP byString = LoadBitmapA(module(), "#111");
    EXPECT_NE(byString, nullptr) << "\"#111\" names resource 111";
    DeleteObject(byString);
}

// ---- The resource compiler's errors ----------------------------------------------------

struct RunResult {
    int status;
    std::string output;
};

class ResourceCompiler : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vexapeg-rc-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& name, const std::string& content) {
        std::ofstream(dir_ / name, std::ios::binary) << content;
    }
    // `options` go on the command line as they stand, before the script.
    RunResult Compile(const std::string& script, const std::string& options = "") {
        Write("test.rc", script);
        return Run(options, (dir_ / "test.rc").string());
    }
    RunResult Run(const std::string& options, const std::string& scriptPath) {
        std::string command = std::string("'") + VEXAPEG_RC_COMPILER + "' " + options + " -I '" +
                              VEXAPEG_RES_DIR + "/../platform/include' -o '" +
                              (dir_ / "out.cpp").string() + "' '" + scriptPath + "' 2>&1";
        RunResult result{-1, ""};
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return result;
        }
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) {
            result.output += buffer;
        }
        int status = pclose(pipe);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result;
    }
    fs::path dir_;
};

// A 32 x 32 bitmap file with the given bit depth and no pixels worth speaking of.
std::string bmp_header_only(int bits) {
    std::string b(54, '\0');
    b[0] = 'B';
    b[1] = 'M';
    b[10] = 54;
    b[14] = 40;
    b[18] = 32;
    b[22] = 32;
    b[26] = 1;
    b[28] = static_cast<char>(bits);
    return b + std::string(32 * 32 * 3, '\0');
}

std::string repeated(const std::string& text, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += text;
    }
    return out;
}

// MACRO0 names MACRO1, and so on, `depth` deep.
std::string macro_chain(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) {
        out += "#define MACRO" + std::to_string(i) + " MACRO" + std::to_string(i + 1) + "\n";
    }
    return out + "#define MACRO" + std::to_string(depth) + " 1\n";
}

// Each of `depth` macros names the next one ten times: 10^depth tokens.
std::string macro_tenfold(int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) {
        out +=
            "#define TEN" + std::to_string(i) + repeated(" TEN" + std::to_string(i + 1), 10) + "\n";
    }
    return out + "#define TEN" + std::to_string(depth) + " 1\n";
}

TEST_F(ResourceCompiler, ReportsABrokenScriptWithFileLineAndReason) {
    Write("bad.bmp", "this is not a bitmap");
    Write("deep.bmp", bmp_header_only(24));
    std::string tall = bmp_header_only(1);
    tall.replace(22, 4, std::string("\0\0\0\x80", 4));  // height -2^31: top-down, no size
    Write("tall.bmp", tall);
    Write("broken.h", "#define FINE 1\n#error stop here\n");
    Write("broken.rc", "\nNOPE MENU\n");
    struct Case {
        const char* name;
        std::string script;
        const char* file;
        int line;
        const char* reason;
        const char* options = "";
    };
    const std::string min64 = "(-65536*65536*65536*32768)";  // INT64_MIN, reached exactly
    const Case cases[] = {
        {"unterminated string", "1 MENU\nBEGIN\n  POPUP \"&File\nEND\n", "test.rc", 3,
         "unterminated string"},
        {"menu without END", "1 MENU\nBEGIN\n  MENUITEM \"&New\", 5\n", "test.rc", 2,
         "BEGIN without END"},
        {"undefined command id", "1 MENU\nBEGIN\n  MENUITEM \"&New\", IDM_MISSING\nEND\n",
         "test.rc", 3, "'IDM_MISSING' is not defined"},
        {"named resource", "\nABOUT DIALOG 0, 0, 10, 10\nBEGIN\nEND\n", "test.rc", 2,
         "'ABOUT' is not defined"},
        {"missing comma", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  LTEXT \"x\" -1, 1, 2, 3, 4\nEND\n",
         "test.rc", 3, "',' expected after the LTEXT text"},
        {"unsupported control", "1 DIALOG 0, 0, 10, 10\nBEGIN\n  EDITTEXT 5, 1, 2, 3, 4\nEND\n",
         "test.rc", 3, "control statement EDITTEXT is not supported"},
        {"unsupported menu option", "1 MENU\nBEGIN\n  MENUITEM \"&New\", 5, MENUBREAK\nEND\n",
         "test.rc", 3, "menu option MENUBREAK is not supported"},
        {"unsupported resource type", "1 CURSOR \"arrow.cur\"\n", "test.rc", 1,
         "CURSOR resources are not supported"},
        {"duplicate id", "1 MENU\nBEGIN\nEND\n\n1 MENU\nBEGIN\nEND\n", "test.rc", 5,
         "duplicate MENU resource 1"},
        {"missing bitmap", "\n1 BITMAP \"missing.bmp\"\n", "test.rc", 2,
         "cannot find file 'missing.bmp'"},
        {"not a bitmap", "1 BITMAP \"bad.bmp\"\n", "test.rc", 1, "not a .bmp file"},
        {"24-bit bitmap", "1 BITMAP \"deep.bmp\"\n", "test.rc", 1,
         "24 bits per pixel is not supported"},
        {"missing include", "#include \"nothere.h\"\n", "test.rc", 1,
         "cannot find include file 'nothere.h'"},
        {"error in a header", "#include \"broken.h\"\n", "broken.h", 2, "#error stop here"},
        {"#if without #endif", "#ifdef RC_INVOKED\n1 MENU\nBEGIN\nEND\n", "test.rc", 1,
         "#if without #endif"},
        {"#else twice", "#if 1\n#else\n#else\n#endif\n", "test.rc", 3, "#else after #else"},
        {"unterminated comment", "1 MENU /* menu\nBEGIN\nEND\n", "test.rc", 1,
         "unterminated comment"},
        {"bitmap height -2^31", "1 BITMAP \"tall.bmp\"\n", "test.rc", 1,
         "bad size 32 x 2147483648"},
        {"product past 64 bits in #if", "#if (65536*65536*65536*32768)/-1\n#endif\n", "test.rc", 1,
         "arithmetic overflow in 281474976710656 * 32768 (values are signed 64-bit)"},
        {"INT64_MIN / -1 in a command id",
         "1 MENU\nBEGIN\n MENUITEM \"&A\", " + min64 + "/-1\nEND\n", "test.rc", 3,
         "arithmetic overflow in -9223372036854775808 / -1"},
        {"negated INT64_MIN", "#if -" + min64 + "\n#endif\n", "test.rc", 1,
         "arithmetic overflow in -(-9223372036854775808)"},
        {"sum past 64 bits from -D", "#if BIG + BIG\n#endif\n", "test.rc", 1,
         "arithmetic overflow in 4611686018427387904 + 4611686018427387904",
         "-D 'BIG=(65536*65536*65536*16384)'"},
        {"popups 65 deep", "1 MENU\nBEGIN\n" + repeated("POPUP \"p\"\nBEGIN\n", 65), "test.rc", 130,
         "menu nested too deeply"},
        {"version blocks 65 deep",
         "1 VERSIONINFO\nBEGIN\n" + repeated("BLOCK \"b\"\nBEGIN\n", 64) + "\n", "test.rc", 130,
         "version block nested too deeply"},
        {"macro chain 300 deep", macro_chain(300) + "#if MACRO0\n#endif\n", "test.rc", 302,
         "macros nested too deeply"},
        {"parentheses 300 deep", "#if " + repeated("(", 300) + "1" + repeated(")", 300) + "\n",
         "test.rc", 1, "expression nested too deeply"},
        {"macros that multiply tenfold", macro_tenfold(6) + "#if TEN0\n#endif\n", "test.rc", 8,
         "the line has more than 65536 tokens after macro expansion"},
        {"menu twice in one language",
         "LANGUAGE 7, 0\n1 MENU\nBEGIN\nEND\n1 MENU LANGUAGE 9, 1\nBEGIN\nEND\n"
         "1 MENU\nBEGIN\nEND\n",
         "test.rc", 8, "duplicate MENU resource 1 in language 0x0007"},
        {"string twice", "STRINGTABLE\nBEGIN\n 5, \"a\"\n 5 \"b\"\nEND\n", "test.rc", 4,
         "duplicate STRING resource 5"},
        {"string table without END", "STRINGTABLE\nBEGIN\n 5, \"a\"\n", "test.rc", 2,
         "BEGIN without END"},
        {"string without text", "STRINGTABLE\nBEGIN\n 5, 6\nEND\n", "test.rc", 3,
         "string text expected as a string in double quotes"},
        {"sublanguage past 6 bits", "LANGUAGE 7, 64\n", "test.rc", 1,
         "sublanguage 64 is out of range 0 to 63"},
        {"unsupported code page", "#pragma code_page(932)\n", "test.rc", 1,
         "code page 932 is not supported"},
        {"character outside 1252",
         "#pragma code_page(65001)\nSTRINGTABLE\nBEGIN\n 5, \"\xE2\x86\x90\"\nEND\n", "test.rc", 4,
         "holds a character outside code page 1252"},
        {"broken UTF-8", "#pragma code_page(65001)\nSTRINGTABLE\nBEGIN\n 5, \"\xC3(\"\nEND\n",
         "test.rc", 4, "string is not UTF-8"},
        {"error in an included script", "#include \"broken.rc\"\n", "broken.rc", 2,
         "'NOPE' is not defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "out.cpp");
        RunResult result = Compile(c.script, c.options);
        EXPECT_EQ(result.status, 1) << result.output;
        std::string prefix = (dir_ / c.file).string() + ":" + std::to_string(c.line) + ": error: ";
        EXPECT_EQ(result.output.rfind(prefix, 0), 0u) << result.output;
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(dir_ / "out.cpp")) << "no output for a broken script";
    }
}

TEST_F(ResourceCompiler, AcceptsTheScriptLanguageTheProjectUses) {
    // Conditionals, macros built of macros, NOT in styles, braces for BEGIN and END,
    // keywords in any case, old memory options and a skipped version block; INT64_MIN % -1
    // is 0, the one remainder whose quotient would not fit, while any other quotient by -1
    // does; ~ and shifts work on 32 bits.
    const char* script =
        "#include <windows.h>\n"
        "#if ~0xFFFFFFFE != 1 || 7 / -1 != -7 || (1 << 31) != 2147483648 || 0xFFFFFFFF >> 31 != 1\n"
        "#error 32-bit operators or division by -1\n"
        "#endif\n"
        "#define BASE 200\n"
        "#define ITEM_ID (BASE + 5)\n"
        "#if defined(RC_INVOKED) && BASE > 100 && (-65536*65536*65536*32768) % -1 == 0\n"
        "#define CHOSEN 7\n"
        "#elif 1\n"
        "#define CHOSEN 8\n"
        "#else\n"
        "#error not this one\n"
        "#endif\n"
        "3 menu discardable\n"
        "{\n"
        "    popup \"&A\" { menuitem \"&B\", ITEM_ID, grayed checked }\n"
        "}\n"
        "4 DIALOG 1, 2, 3, 4\n"
        "CAPTION \"C\"\n"
        "BEGIN\n"
        "    LTEXT \"t\", CHOSEN, 5, 6, 7, 8, NOT WS_GROUP | SS_RIGHT\n"
        "END\n"
        "1 VERSIONINFO\n"
        "FILEVERSION 1, 2\n"
        "FILEOS VOS_UNKNOWN_SYMBOL\n"
        "BEGIN\n"
        "    BLOCK \"StringFileInfo\" BEGIN VALUE \"Name\", \"x\", 3 END\n"
        "END\n";
    RunResult result = Compile(script);
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream in(dir_ / "out.cpp");
    std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(code.find("{\"&B\", 205, MF_CHECKED | MF_GRAYED, nullptr, 0}"), std::string::npos)
        << code;
    char control[96];
    std::snprintf(control, sizeof control, "{\"STATIC\", \"t\", 0, 7, 0x%08Xu, 5, 6, 7, 8}",
                  static_cast<unsigned>(WS_CHILD | WS_VISIBLE | SS_RIGHT));
    EXPECT_NE(code.find(control), std::string::npos) << code;
    char dialog[96];
    std::snprintf(dialog, sizeof dialog, "{4, 0x%08Xu, \"C\", nullptr, 0, 1, 2, 3, 4",
                  static_cast<unsigned>(WS_POPUP | WS_BORDER | WS_SYSMENU | WS_CAPTION));
    EXPECT_NE(code.find(dialog), std::string::npos) << code;
}

TEST_F(ResourceCompiler, KeepsEachLanguagesResourcesAndStringsApart) {
    // An included header gives definitions only; an included script gives resources, with its
    // own code page; LANGUAGE holds for what follows, and a resource's own LANGUAGE for it.
    Write("ids.h", "#define IDS_HELLO 12\n1 MENU\nBEGIN\nEND\n");
    Write("german.rc",
          "#pragma code_page(65001)\n"
          "LANGUAGE LANG_GERMAN, SUBLANG_NEUTRAL\n"
          "3 MENU\nBEGIN\n    POPUP \"&Datei\" BEGIN MENUITEM \"\xC3\x9C&ber\", 4 END\nEND\n"
          "STRINGTABLE\nBEGIN\n    IDS_HELLO, \"Gr\xC3\xBC\xC3\x9F dich "
          "\xE2\x80\x9E\\x41\xE2\x80\x9C\"\nEND\n");
    const char* script =
        "#include <windows.h>\n"
        "#include \"ids.h\"\n"
        "3 MENU\nBEGIN\n    POPUP \"&File\" BEGIN MENUITEM \"&About\", 4 END\nEND\n"
        "STRINGTABLE DISCARDABLE\nBEGIN\n    IDS_HELLO \"Hello \xE9\"\n    13, "
        "\"Line\\none\"\nEND\n"
        "#include \"german.rc\"\n"
        "4 DIALOG 1, 2, 3, 4\nLANGUAGE LANG_FRENCH, SUBLANG_FRENCH\nBEGIN LTEXT \"x\", 1, 0, 0, 1, "
        "1 END\n"
        "STRINGTABLE LANGUAGE 9, 2 BEGIN 12, \"Hello, mate\" END\n"
        "4 DIALOG 1, 2, 3, 4\nBEGIN LTEXT \"x\", 1, 0, 0, 1, 1 END\n";
    RunResult result = Compile(script);
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream in(dir_ / "out.cpp");
    std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* expected[] = {
        "{3, menu3_0409, 1, 1033}",
        "{3, menu3_0007, 1, 7}",
        "{\"\\334&ber\", 4, MF_STRING, nullptr, 0}",
        "{12, 1033, \"Hello \\351\"}",
        "{13, 1033, \"Line\\012one\"}",
        "{12, 7, \"Gr\\374\\337 dich \\204A\\223\"}",
        "{12, 2057, \"Hello, mate\"}",
        "dialog4_040c_controls",
    };
    for (const char* text : expected) {
        EXPECT_NE(code.find(text), std::string::npos) << text << "\n" << code;
    }
    EXPECT_EQ(code.find("menu1_"), std::string::npos) << "a header gave a resource";
    // The dialog after the French one is German, as the included script left the language.
    EXPECT_NE(code.find("dialog4_0007_controls"), std::string::npos) << code;
}

// The numbers of a pixel array in the generated code, in order.
std::vector<std::uint32_t> array_values(const std::string& code, const std::string& name) {
    std::vector<std::uint32_t> values;
    std::size_t at = code.find("const std::uint32_t " + name + "[] = {");
    if (at == std::string::npos) {
        return values;
    }
    std::size_t end = code.find("};", at);
    for (at = code.find("0x", at); at < end; at = code.find("0x", at + 1)) {
        values.push_back(static_cast<std::uint32_t>(std::stoul(code.substr(at, 10), nullptr, 16)));
    }
    return values;
}

void put_le(std::string* out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out->push_back(static_cast<char>(value >> (8 * i)));
    }
}

// A 40-byte bitmap info header followed by a colour table.
std::string info_header(int width, int height, int bits, const std::vector<std::uint32_t>& table) {
    std::string out;
    for (std::uint32_t v :
         {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        put_le(&out, v, 4);
    }
    put_le(&out, 1, 2);
    put_le(&out, static_cast<std::uint32_t>(bits), 2);
    for (int i = 0; i < 4; ++i) {
        put_le(&out, 0, 4);  // compression, size, resolution
    }
    put_le(&out, static_cast<std::uint32_t>(table.size()), 4);
    put_le(&out, 0, 4);
    for (std::uint32_t rgb : table) {
        put_le(&out, rgb, 4);  // blue, green, red, reserved: little-endian 0x00RRGGBB
    }
    return out;
}

TEST_F(ResourceCompiler, DecodesRowOrderBitOrderAndIconMasks) {
    // A top-down 1-bit bitmap, 9 x 2: row 0 is 1 0 0 0 0 0 0 0 1, row 1 its inverse.
    std::string bmp = "BM";
    put_le(&bmp, 0, 4);
    put_le(&bmp, 0, 4);
    put_le(&bmp, 14 + 40 + 8, 4);
    bmp += info_header(9, -2, 1, {0x000000, 0xABCDEF});
    bmp += std::string("\x80\x80\0\0\x7F\x7F\0\0", 8);
    Write("mono.bmp", bmp);

    // A 4-bit icon image, 8 x 2, stored bottom row first: colour rows, then the mask rows.
    // Top row: colours 1 2 3 4 5 6 7 8, transparent at x = 0; bottom row: colour 9, with
    // x = 7 transparent.
    std::string image = info_header(8, 4, 4, std::vector<std::uint32_t>(16, 0));
    for (int i = 1; i < 16; ++i) {
        image[40 + 4 * i] = static_cast<char>(i);  // entry i is blue i
    }
    image += std::string("\x99\x99\x99\x99\x12\x34\x56\x78", 8);
    image += std::string("\x01\0\0\0\x80\0\0\0", 8);
    std::string ico;
    put_le(&ico, 0, 2);
    put_le(&ico, 1, 2);
    put_le(&ico, 1, 2);
    ico += std::string("\x08\x02\x10\0", 4);
    put_le(&ico, 1, 2);
    put_le(&ico, 4, 2);
    put_le(&ico, static_cast<std::uint32_t>(image.size()), 4);
    put_le(&ico, 22, 4);
    Write("small.ico", ico + image);

    RunResult result = Compile("1 BITMAP \"mono.bmp\"\n2 ICON \"small.ico\"\n");
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream in(dir_ / "out.cpp");
    std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    const std::uint32_t o = 0x000000, x = 0xABCDEF;
    EXPECT_EQ(array_values(code, "bitmap1_pixels"),
              (std::vector<std::uint32_t>{x, o, o, o, o, o, o, o, x, o, x, x, x, x, x, x, x, o}));
    std::vector<std::uint32_t> icon;
    for (std::uint32_t blue : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        icon.push_back(blue == 0 ? 0 : 0xFF000000u | blue);
    }
    for (int i = 0; i < 8; ++i) {
        icon.push_back(i == 7 ? 0 : 0xFF000009u);
    }
    EXPECT_EQ(array_values(code, "icon2_image0"), icon);
}

// The pixels of a picture that vexapeg-rc --palette wrote as palette and indices.
std::vector<std::uint32_t> palette_pixels(const std::string& code, const std::string& name) {
    std::vector<std::uint32_t> palette = array_values(code, name + "_palette");
    std::vector<std::uint32_t> pixels;
    std::size_t at = code.find("const std::uint8_t " + name + "_indices[] = {");
    if (at == std::string::npos) {
        return pixels;
    }
    std::size_t end = code.find("};", at);
    for (at = code.find_first_of("0123456789", code.find('{', at)); at < end;
         at = code.find_first_of("0123456789", code.find(',', at))) {
        pixels.push_back(palette.at(std::stoul(code.substr(at, 3))));
    }
    return pixels;
}

TEST_F(ResourceCompiler, KeepsEveryPictureAsPaletteAndIndicesOfTheSamePixels) {
    // The game's own pictures (the pegs, plain and numbered, and the icon's two sizes), which
    // the browser build keeps as palette and indices: the same pixels as written plainly, and
    // expanded before the table is registered.
    const std::string script = std::string(VEXAPEG_RES_DIR) + "/vexapeg.rc";
    RunResult plain = Run("", script);
    ASSERT_EQ(plain.status, 0) << plain.output;
    std::ifstream plainIn(dir_ / "out.cpp");
    const std::string plainCode((std::istreambuf_iterator<char>(plainIn)),
                                std::istreambuf_iterator<char>());
    RunResult palette = Run("--palette", script);
    ASSERT_EQ(palette.status, 0) << palette.output;
    std::ifstream paletteIn(dir_ / "out.cpp");
    const std::string paletteCode((std::istreambuf_iterator<char>(paletteIn)),
                                  std::istreambuf_iterator<char>());

    for (const char* name : {"bitmap111_pixels", "bitmap116_pixels", "bitmap120_pixels",
                             "bitmap125_pixels", "icon117_image0", "icon117_image1"}) {
        std::vector<std::uint32_t> pixels = array_values(plainCode, name);
        ASSERT_FALSE(pixels.empty()) << name;
        EXPECT_EQ(palette_pixels(paletteCode, name), pixels) << name;
        EXPECT_NE(paletteCode.find(std::string("std::uint32_t ") + name + "[" +
                                   std::to_string(pixels.size()) + "];"),
                  std::string::npos)
            << name;
    }
    EXPECT_NE(paletteCode.find("registered = expand_pictures() && RegisterResourceTable(&table);"),
              std::string::npos);
    EXPECT_EQ(plainCode.find("expand_pictures"), std::string::npos);
}

// An .ico file of `count` directory entries that all point at one 16 x 16 image.
std::string icon_of_entries(int count) {
    std::string image = info_header(16, 32, 1, {0x000000, 0xFFFFFF});
    image += std::string(16 * 4 + 16 * 4, '\0');  // colour rows, then the mask rows
    std::string ico;
    put_le(&ico, 0, 2);
    put_le(&ico, 1, 2);
    put_le(&ico, static_cast<std::uint32_t>(count), 2);
    for (int i = 0; i < count; ++i) {
        ico += std::string("\x10\x10\x02\0", 4);
        put_le(&ico, 1, 2);
        put_le(&ico, 1, 2);
        put_le(&ico, static_cast<std::uint32_t>(image.size()), 4);
        put_le(&ico, static_cast<std::uint32_t>(6 + 16 * count), 4);
    }
    return ico + image;
}

// Headers a0.h to a<levels>.h, each including the next twice: 2^(levels+1) - 1 inclusions
// from one #include of a0.h. Name and content of each.
std::vector<std::pair<std::string, std::string> > include_tree(int levels) {
    std::vector<std::pair<std::string, std::string> > files;
    for (int i = 0; i < levels; ++i) {
        std::string next = "#include \"a" + std::to_string(i + 1) + ".h\"\n";
        files.push_back({"a" + std::to_string(i) + ".h", next + next});
    }
    files.push_back({"a" + std::to_string(levels) + ".h", "#define LEAF 1\n"});
    return files;
}

// Each limit of the compiler admits a script at its edge and refuses one just past it, with
// the place and the reason.
TEST_F(ResourceCompiler, AdmitsEachLimitExactlyAndRefusesOnePast) {
    Write("64.ico", icon_of_entries(64));
    Write("65.ico", icon_of_entries(65));
    for (const auto& [name, content] : include_tree(8)) {  // 511 inclusions
        Write(name, content);
    }
    Write("b.h", "");
    const std::string include1024 = "#include \"a0.h\"\n" + repeated("#include \"b.h\"\n", 513);
    struct Case {
        const char* name;
        std::string within;
        std::string past;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"parentheses", "#if " + repeated("(", 256) + "1" + repeated(")", 256) + "\n#endif\n",
         "#if " + repeated("(", 257) + "1" + repeated(")", 257) + "\n#endif\n", 1,
         "expression nested too deeply"},
        {"macro chain", macro_chain(255) + "#if MACRO0\n#endif\n",
         macro_chain(256) + "#if MACRO0\n#endif\n", 258, "macros nested too deeply"},
        {"tokens of a line", "#if -1" + repeated("+1", 32767) + "\n#endif\n",
         "#if 1" + repeated("+1", 32768) + "\n#endif\n", 1,
         "the line has more than 65536 tokens after macro expansion"},
        {"shift count", "#if (1 << 31) != 2147483648\n#error\n#endif\n", "#if 1 << 32\n#endif\n", 1,
         "bad shift count"},
        {"number", "#if 0xFFFFFFFF != 4294967295\n#error\n#endif\n", "#if 0x100000000\n#endif\n", 1,
         "number too large"},
        {"images of an icon", "1 ICON \"64.ico\"\n", "1 ICON \"65.ico\"\n", 1,
         "icon '65.ico': the icon holds 65 images, more than 64"},
        {"inclusions in all", include1024, include1024 + "#include \"b.h\"\n", 515,
         "more than 1024 #include in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult within = Compile(c.within);
        EXPECT_EQ(within.status, 0) << within.output;
        RunResult past = Compile(c.past);
        EXPECT_EQ(past.status, 1) << past.output;
        std::string prefix =
            (dir_ / "test.rc").string() + ":" + std::to_string(c.line) + ": error: ";
        EXPECT_EQ(past.output.rfind(prefix, 0), 0u) << past.output;
        EXPECT_NE(past.output.find(c.reason), std::string::npos) << past.output;
    }
}

// What a whole compile may expand and decode: bounded across lines and resources, so that a
// small script cannot grow to gigabytes.
TEST_F(ResourceCompiler, BoundsTheWholeExpansionTheIncludesAndThePictures) {
    // Each line that names DOUBLE0 handles 2^17 - 1 macro names and 2^16 numbers; the sixth
    // passes 2^20 tokens in all.
    std::string doubling;
    for (int i = 0; i < 16; ++i) {
        doubling += "#define DOUBLE" + std::to_string(i) + " DOUBLE" + std::to_string(i + 1) +
                    " DOUBLE" + std::to_string(i + 1) + "\n";
    }
    // 8,192 strings of 4,096 bytes on one line: 32 MB of text.
    std::string strings = "#define TEXT0 \"" + std::string(4096, 'x') + "\"\n";
    for (int i = 0; i < 13; ++i) {
        strings += "#define TEXT" + std::to_string(i + 1) + " TEXT" + std::to_string(i) + " TEXT" +
                   std::to_string(i) + "\n";
    }
    // A 2048 x 1024 1-bit bitmap: the third resource that names it passes 2^22 pixels.
    std::string big = "BM";
    put_le(&big, 0, 4);
    put_le(&big, 0, 4);
    put_le(&big, 14 + 40 + 8, 4);
    big += info_header(2048, 1024, 1, {0x000000, 0xFFFFFF}) + std::string(256 * 1024, '\x55');
    Write("big.bmp", big);
    for (const auto& [name, content] : include_tree(10)) {  // 2047 inclusions
        Write(name, content);
    }
    struct Case {
        const char* name;
        std::string script;
        const char* file;
        int line;
        const char* reason;
    };
    const Case cases[] = {
        {"doubling macros on many lines",
         doubling + "#define DOUBLE16 1\n" + repeated("DOUBLE0\n", 400), "test.rc", 23,
         "the script expands to more than 1048576 tokens in all"},
        {"long strings doubled", strings + "TEXT13\n", "test.rc", 15,
         "the script expands to more than 16777216 bytes of tokens in all"},
        {"a tree of includes", "#include \"a0.h\"\n", "a0.h", 2, "more than 1024 #include in all"},
        {"one bitmap named by three resources",
         "1 BITMAP \"big.bmp\"\n2 BITMAP \"big.bmp\"\n3 BITMAP \"big.bmp\"\n", "test.rc", 3,
         "the pictures come to more than 4194304 pixels in all"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunResult result = Compile(c.script);
        EXPECT_EQ(result.status, 1) << result.output.substr(0, 2000);
        std::string prefix = (dir_ / c.file).string() + ":" + std::to_string(c.line) + ": error: ";
        EXPECT_EQ(result.output.rfind(prefix, 0), 0u) << result.output.substr(0, 2000);
        EXPECT_NE(result.output.find(c.reason), std::string::npos) << result.output.substr(0, 2000);
    }

    // The depfile names each file once, however often it was read.
    Write("test.rc",
          "#include \"b.h\"\n#include \"b.h\"\n1 BITMAP \"p.bmp\"\n2 BITMAP \"p.bmp\"\n");
    Write("b.h", "");
    Write("p.bmp", bmp_header_only(1));
    RunResult result = Run("-d '" + (dir_ / "out.d").string() + "'", (dir_ / "test.rc").string());
    ASSERT_EQ(result.status, 0) << result.output;
    std::ifstream in(dir_ / "out.d");
    std::string deps((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* name : {"/test.rc", "/b.h", "/p.bmp"}) {
        std::size_t first = deps.find(name);
        EXPECT_NE(first, std::string::npos) << deps;
        EXPECT_EQ(deps.find(name, first + 1), std::string::npos) << name << " twice in " << deps;
    }
}

// The script must be a file, and -D takes the names #define takes.
TEST_F(ResourceCompiler, RefusesAScriptThatIsNoFileAndABadMacroName) {
    Write("test.rc", "1 MENU\nBEGIN\nEND\n");
    const std::string script = (dir_ / "test.rc").string();
    struct Case {
        const char* name;
        std::string options;
        std::string script;
        int status;
        std::string message;
    };
    const Case cases[] = {
        {"a folder", "", dir_.string(), 1,
         dir_.string() + ":0: error: the script is not a regular file"},
        {"a device without end", "", "/dev/zero", 1,
         "/dev/zero:0: error: the script is not a regular file"},
        {"-D with no name", "-D '=5'", script, 2, "-D needs a macro name, not ''"},
        {"-D with a parameter list", "-D 'Y('", script, 2, "-D needs a macro name, not 'Y('"},
        {"-D with a digit first", "-D 9X=1", script, 2, "-D needs a macro name, not '9X'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir_ / "out.cpp");
        RunResult result = Run(c.options, c.script);
        EXPECT_EQ(result.status, c.status) << result.output;
        EXPECT_NE(result.output.find(c.message), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(dir_ / "out.cpp"));
    }
    RunResult named = Run("-D Y_2=5 -D Z", script);
    EXPECT_EQ(named.status, 0) << named.output;
}

#endif

}  // namespace
