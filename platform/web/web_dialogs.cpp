// Modal dialogs in the browser, built from a dialog template as elements of the page: the
// caption, push buttons and static texts placed in dialog units through one fixed table of
// base units (the page bundles the font they were measured with), the default push button,
// Enter, Esc and the close box reported as commands.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/resources.h"
#include "platform/web/web_internal.h"

namespace {

// The dialog base units of the page's dialog font, the bundled Liberation Sans at the
// templates' 10 points (13.33 px): its 52 Latin letters measure 404 px, so the average
// letter is (404 / 26 + 1) / 2 = 8 px wide, and ascent and descent make 12 + 3 = 15 px,
// the same units the Linux build derives from that face. A dialog unit is a quarter of
// kBaseX across and an eighth of kBaseY down.
constexpr int kBaseX = 8;
constexpr int kBaseY = 15;

struct PixelRect {
    int x, y, width, height;
};

PixelRect to_pixels(int x, int y, int cx, int cy) {
    return {MulDiv(x, kBaseX, 4), MulDiv(y, kBaseY, 8), MulDiv(cx, kBaseX, 4),
            MulDiv(cy, kBaseY, 8)};
}

void add_icon(HWND dialog, const DialogControlResource& control, const PixelRect& rect) {
    // An icon static takes the icon's own size at its top left corner.
    HICON icon = LoadIconA(PlatformModuleHandle(), MAKEINTRESOURCEA(control.iconId));
    int width = 0;
    int height = 0;
    const std::vector<std::uint8_t> rgba = icon_rgba(icon, 32, &width, &height);
    if (!rgba.empty())
        web_dialog_icon(handle_number(dialog), rgba.data(), width, rect.x, rect.y,
                        (control.style & WS_VISIBLE) != 0);
}

void add_control(HWND dialog, const DialogControlResource& control) {
    const PixelRect rect = to_pixels(control.x, control.y, control.cx, control.cy);
    const std::string kind = control.className ? control.className : "";
    const int visible = (control.style & WS_VISIBLE) != 0;
    if (kind == "BUTTON") {
        web_dialog_button(handle_number(dialog), control.id,
                          PlatformControlText(control.text).c_str(), rect.x, rect.y, rect.width,
                          rect.height, (control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON, visible,
                          (control.style & WS_DISABLED) == 0);
    } else if (kind == "STATIC") {
        const DWORD style = control.style & SS_TYPEMASK;
        if (style == SS_ICON) {
            add_icon(dialog, control, rect);
            return;
        }
        const int align = style == SS_CENTER ? 1 : style == SS_RIGHT ? 2 : 0;
        web_dialog_static(handle_number(dialog), PlatformControlText(control.text).c_str(), align,
                          rect.x, rect.y, rect.width, rect.height, visible);
    }
}

bool dialog_ended(void* context) {
    return PlatformDialogEnded(static_cast<HWND>(context));
}

}  // namespace

void WebRunModalDialog(HWND dialog, const DialogResource* dialogTemplate, HWND owner) {
    if (!dialogTemplate)
        return;
    const PixelRect frame =
        to_pixels(dialogTemplate->x, dialogTemplate->y, dialogTemplate->cx, dialogTemplate->cy);
    // Opening a dialog closes an open menu.
    web_close_menus();
    web_dialog_begin(handle_number(dialog), handle_number(owner), dialogTemplate->caption, frame.x,
                     frame.y, frame.width, frame.height, (dialogTemplate->style & WS_SYSMENU) != 0);
    for (int i = 0; i < dialogTemplate->controlCount; ++i)
        add_control(dialog, dialogTemplate->controls[i]);
    web_dialog_end(handle_number(dialog));
    run_modal_loop(dialog_ended, dialog);
    web_dialog_close(handle_number(dialog));
}
