// Message boxes in the browser: a modal box of page elements with the text, the caption, an
// icon and the buttons that the MB_ flags ask for, answering with the id of the button
// pressed; Esc and the close box answer only where Win32 lets them (a Cancel button, or a
// lone OK).
#include <vector>

#include "platform/message_box_buttons.h"
#include "platform/web/web_internal.h"

namespace {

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
    const std::vector<MessageBoxButton> choices = PlatformMessageBoxButtons(type);
    std::vector<int> ids;
    std::vector<const char*> texts;
    for (const MessageBoxButton& choice : choices) {
        ids.push_back(choice.id);
        texts.push_back(choice.text);
    }
    web_close_menus();
    OpenBox box{web_message_box_open(handle_number(owner), text, caption, ids.data(), texts.data(),
                                     static_cast<int>(ids.size()), PlatformMessageBoxDefault(type),
                                     PlatformMessageBoxEscapeAnswer(type), icon_for(type)),
                0};
    open_boxes().push_back(&box);
    run_modal_loop(box_answered, &box);
    open_boxes().pop_back();
    web_message_box_close(box.number);
    return box.answer;
}
