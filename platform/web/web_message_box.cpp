// Message boxes in the browser: a modal box of page elements with the text, the caption, an
// icon and the buttons that the MB_ flags ask for, answering with the id of the button
// pressed; Esc and the close box answer only where Win32 lets them (a Cancel button, or a
// lone OK).
#include <vector>

#include "platform/web/web_internal.h"

#ifndef MB_ABORTRETRYIGNORE
#define MB_ABORTRETRYIGNORE 0x00000002L
#endif
#ifndef MB_RETRYCANCEL
#define MB_RETRYCANCEL 0x00000005L
#endif
#ifndef MB_CANCELTRYCONTINUE
#define MB_CANCELTRYCONTINUE 0x00000006L
#endif
#ifndef MB_DEFMASK
#define MB_DEFMASK 0x00000F00L
#endif
#ifndef IDTRYAGAIN
#define IDTRYAGAIN 10
#endif
#ifndef IDCONTINUE
#define IDCONTINUE 11
#endif

namespace {

struct BoxButton {
    const char* text;
    int id;
};

std::vector<BoxButton> buttons_for(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{"OK", IDOK}, {"Cancel", IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}};
        case MB_YESNOCANCEL:
            return {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}};
        case MB_YESNO:
            return {{"&Yes", IDYES}, {"&No", IDNO}};
        case MB_RETRYCANCEL:
            return {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}};
        case MB_CANCELTRYCONTINUE:
            return {{"Cancel", IDCANCEL}, {"&Try Again", IDTRYAGAIN}, {"&Continue", IDCONTINUE}};
        default:
            return {{"OK", IDOK}};
    }
}

int escape_answer(const std::vector<BoxButton>& buttons) {
    for (const BoxButton& button : buttons) {
        if (button.id == IDCANCEL)
            return IDCANCEL;
    }
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

// 0 none, 1 error, 2 question, 3 warning, 4 information: the page draws the matching sign.
int icon_for(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND:
            return 1;
        case MB_ICONQUESTION:
            return 2;
        case MB_ICONWARNING:
            return 3;
        case MB_ICONINFORMATION:
            return 4;
        default:
            return 0;
    }
}

struct OpenBox {
    int number;
    int answer;
};

std::vector<OpenBox*>& open_boxes() {
    static std::vector<OpenBox*> boxes;
    return boxes;
}

bool box_answered(void* context) {
    return static_cast<OpenBox*>(context)->answer != 0;
}

}  // namespace

void message_box_answered(int box, int id) {
    // The first answer closes the box; whatever follows before it is gone counts for nothing.
    for (OpenBox* open : open_boxes()) {
        if (open->number == box && open->answer == 0)
            open->answer = id;
    }
}

int WebMessageBox(HWND owner, const char* text, const char* caption, UINT type) {
    const std::vector<BoxButton> choices = buttons_for(type);
    std::vector<int> ids;
    std::vector<const char*> texts;
    for (const BoxButton& choice : choices) {
        ids.push_back(choice.id);
        texts.push_back(choice.text);
    }
    const int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    web_close_menus();
    // Win32 titles a box without a caption "Error"; an empty caption stays empty.
    OpenBox box{
        web_message_box_open(handle_number(owner), text ? text : "", caption ? caption : "Error",
                             ids.data(), texts.data(), static_cast<int>(ids.size()),
                             defaultIndex < static_cast<int>(ids.size()) ? defaultIndex : 0,
                             escape_answer(choices), icon_for(type)),
        0};
    open_boxes().push_back(&box);
    run_modal_loop(box_answered, &box);
    open_boxes().pop_back();
    web_message_box_close(box.number);
    return box.answer;
}
