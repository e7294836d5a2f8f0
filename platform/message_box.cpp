// MessageBoxA: the backend shows the box and returns the button pressed. An owner is
// disabled while its box is open, as in Win32; without an owner every window stays enabled.
// The box is the active window while it is open, so none of ours has the focus then; the
// window that was active before is activated again after it. Also the buttons each kind of
// box has, for the backends that draw them, in the thread's interface language as the system
// words them (code page 1252).

#include "platform/message_box_buttons.h"
#include "platform/window_internal.h"

using namespace window_system;

namespace {

// The system's words for message boxes in one language.
struct BoxWords {
    WORD language;  // primary language
    const char *ok, *cancel, *abort, *retry, *ignore, *yes, *no, *tryAgain, *continueWord;
    const char* error;  // the caption of a box given none
};

// English first: the words of every language the layer has no words for.
const BoxWords kBoxWords[] = {
    {LANG_ENGLISH, "OK", "Cancel", "&Abort", "&Retry", "&Ignore", "&Yes", "&No", "&Try Again",
     "&Continue", "Error"},
    {LANG_GERMAN, "OK", "Abbrechen", "&Abbrechen", "&Wiederholen", "&Ignorieren", "&Ja", "&Nein",
     "&Erneut versuchen", "&Weiter", "Fehler"},
    {LANG_FRENCH, "OK", "Annuler", "&Abandonner", "&Recommencer", "&Ignorer", "&Oui", "&Non",
     "&R\xE9"
     "essayer",
     "&Continuer", "Erreur"},
    {LANG_SPANISH, "Aceptar", "Cancelar", "&Anular", "&Reintentar", "&Omitir", "&S\xED", "&No",
     "&Volver a intentarlo", "&Continuar", "Error"},
    {LANG_ITALIAN, "OK", "Annulla", "&Termina", "&Riprova", "&Ignora", "&S\xEC", "&No", "&Riprova",
     "&Continua", "Errore"},
    {LANG_PORTUGUESE, "OK", "Cancelar", "&Anular", "&Repetir", "&Ignorar", "&Sim", "&N\xE3o",
     "&Tentar Novamente", "&Continuar", "Erro"},
    {LANG_DUTCH, "OK", "Annuleren", "&Afbreken", "&Opnieuw", "&Negeren", "&Ja", "&Nee",
     "&Opnieuw proberen", "&Doorgaan", "Fout"},
};

const BoxWords& box_words() {
    for (const BoxWords& words : kBoxWords) {
        if (words.language == PRIMARYLANGID(GetThreadUILanguage())) {
            return words;
        }
    }
    return kBoxWords[0];
}

}  // namespace

std::vector<MessageBoxButton> PlatformMessageBoxButtons(UINT type) {
    const BoxWords& w = box_words();
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{w.ok, IDOK}, {w.cancel, IDCANCEL}};
        case MB_ABORTRETRYIGNORE:
            return {{w.abort, IDABORT}, {w.retry, IDRETRY}, {w.ignore, IDIGNORE}};
        case MB_YESNOCANCEL:
            return {{w.yes, IDYES}, {w.no, IDNO}, {w.cancel, IDCANCEL}};
        case MB_YESNO:
            return {{w.yes, IDYES}, {w.no, IDNO}};
        case MB_RETRYCANCEL:
            return {{w.retry, IDRETRY}, {w.cancel, IDCANCEL}};
        case MB_CANCELTRYCONTINUE:
            return {{w.cancel, IDCANCEL}, {w.tryAgain, IDTRYAGAIN}, {w.continueWord, IDCONTINUE}};
        default:
            return {{w.ok, IDOK}};
    }
}

int PlatformMessageBoxDefault(UINT type) {
    const int position = static_cast<int>((type & MB_DEFMASK) >> 8);
    return position < static_cast<int>(PlatformMessageBoxButtons(type).size()) ? position : 0;
}

int PlatformMessageBoxEscapeAnswer(UINT type) {
    const std::vector<MessageBoxButton> buttons = PlatformMessageBoxButtons(type);
    for (const MessageBoxButton& button : buttons) {
        if (button.id == IDCANCEL) {
            return IDCANCEL;
        }
    }
    return buttons.size() == 1 && buttons[0].id == IDOK ? IDOK : 0;
}

// Returns 0 for a bad owner handle. A null text is empty and a null caption is "Error" (in the
// user's language), as Win32 has them.
int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    HWND ownerTop = nullptr;
    if (owner != nullptr) {
        ownerTop = top_level_of(owner);
        if (ownerTop == nullptr) {
            return 0;
        }
    }
    const bool disableOwner = ownerTop != nullptr && IsWindowEnabled(ownerTop);
    if (disableOwner) {
        EnableWindow(ownerTop, FALSE);
    }
    const HWND wasActive = GetActiveWindow();
    activate(nullptr, false);
    const auto box = backend().messageBox;
    const int answer = box != nullptr ? box(ownerTop, text != nullptr ? text : "",
                                            caption != nullptr ? caption : box_words().error, type)
                                      : 0;
    if (disableOwner && find_window(ownerTop) != nullptr) {
        EnableWindow(ownerTop, TRUE);
    }
    if (GetActiveWindow() == nullptr && can_be_activated(wasActive)) {
        activate(wasActive, false);
    }
    return answer;
}
