; The Windows installer, built with makensis from the Windows build (packaging/CMakeLists.txt
; gives the defines): installs the game, the analyser and the README for all users in Program
; Files (with administrator rights) or for the current user alone in the user's own Programs
; folder (no administrator needed), with a Start-menu shortcut, an uninstaller and the entry
; in the system's list of installed programs. /S installs silently; /AllUsers or /CurrentUser
; choose the mode on the command line, /D=folder the folder. Neither installs nor uninstalls
; while the game runs: each asks for it to be closed, and silently fails with exit code 2.
; The uninstaller cleans up after the mode it was installed in, however it is started.
;   makensis -DVERSION=1.01 -DVERSION4=1.1.0.0 -DCOPYRIGHT=... -DSTAGE=dir -DICON=file
;            -DLICENSE=file -DOUTFILE=file vexapeg.nsi

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
ManifestDPIAware true

!define APP "Vexapeg"
!define PUBLISHER "The Vexapeg project"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vexapeg"
; The class of the game's main window, by which a running game is found.
!define GAME_WINDOW_CLASS "Vexapeg"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${APP} ${VERSION}"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "${APP}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; Each choice of mode sets the mode's folder; a folder given with /D= stays.
!define MULTIUSER_INSTALLMODE_FUNCTION KeepCommandLineFolder
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\vexapeg.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(START_GAME)"

!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The pages speak the user's interface language where NSIS has it, the game's languages
; each; English, the first, is the fallback for every other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "French"
!insertmacro MUI_LANGUAGE "Spanish"
!insertmacro MUI_LANGUAGE "Italian"
!insertmacro MUI_LANGUAGE "PortugueseBR"
!insertmacro MUI_LANGUAGE "Dutch"
LangString START_GAME ${LANG_ENGLISH} "Start ${APP}"
LangString START_GAME ${LANG_GERMAN} "${APP} starten"
LangString START_GAME ${LANG_FRENCH} "Lancer ${APP}"
LangString START_GAME ${LANG_SPANISH} "Iniciar ${APP}"
LangString START_GAME ${LANG_ITALIAN} "Avvia ${APP}"
LangString START_GAME ${LANG_PORTUGUESEBR} "Iniciar o ${APP}"
LangString START_GAME ${LANG_DUTCH} "${APP} starten"

VIProductVersion "${VERSION4}"
VIFileVersion "${VERSION4}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${APP}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${APP} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "OriginalFilename" "vexapeg-${VERSION}-setup.exe"

Var CommandLineFolder
Var UninstallerFolder

; A running game keeps its program open, so its files could be neither replaced nor removed:
; until its window has gone, the user is asked to close it; Cancel, or silent mode, ends here
; with exit code 2 and nothing changed.
!macro WAIT_FOR_THE_GAME_TO_CLOSE
    ${Do}
        FindWindow $0 "${GAME_WINDOW_CLASS}"
        ${If} $0 == 0
            ${Break}
        ${EndIf}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
            "${APP} is running. Close it, then choose Retry; Cancel changes nothing." \
            /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
        retry:
    ${Loop}
!macroend

Function KeepCommandLineFolder
    ${If} $CommandLineFolder != ""
        StrCpy $INSTDIR $CommandLineFolder
    ${EndIf}
FunctionEnd

Function .onInit
    ; Before .onInit, $INSTDIR holds /D= if given (the script sets no InstallDir).
    StrCpy $CommandLineFolder $INSTDIR
    !insertmacro MULTIUSER_INIT
    !insertmacro WAIT_FOR_THE_GAME_TO_CLOSE
FunctionEnd

; The uninstaller's folder is the installed one. Its mode is the one whose entry names that
; folder, whatever the command line says or whoever runs it; the mode the command line or the
; user's rights chose may have set $INSTDIR from the other mode's entry, so the folder is
; taken back.
Function un.onInit
    StrCpy $UninstallerFolder $INSTDIR
    !insertmacro MULTIUSER_UNINIT
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $1 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $UninstallerFolder
        Call un.MultiUser.InstallMode.CurrentUser
    ${ElseIf} $1 == $UninstallerFolder
        Call un.MultiUser.InstallMode.AllUsers
    ${EndIf}
    StrCpy $INSTDIR $UninstallerFolder
    !insertmacro WAIT_FOR_THE_GAME_TO_CLOSE
FunctionEnd

Section "Vexapeg"
    ; The game may have been started while the wizard's pages were shown.
    !insertmacro WAIT_FOR_THE_GAME_TO_CLOSE
    SetOutPath "$INSTDIR"
    File "${STAGE}/vexapeg.exe"
    File "${STAGE}/vexapeg-selfplay.exe"
    File "${STAGE}/README.txt"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\${APP}.lnk" "$INSTDIR\vexapeg.exe" "" "$INSTDIR\vexapeg.exe" 0

    ; SHCTX is HKLM for all users and HKCU for the current user, as the mode set it. The
    ; uninstaller is told the mode, so that it cleans the same places.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${APP}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vexapeg.exe,0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" \
        '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S'
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    !insertmacro WAIT_FOR_THE_GAME_TO_CLOSE
    Delete "$SMPROGRAMS\${APP}.lnk"
    Delete "$INSTDIR\vexapeg.exe"
    Delete "$INSTDIR\vexapeg-selfplay.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\uninstall.exe"
    ; Only if empty: files the user put there stay. A per-user install may have made the
    ; user's Programs folder; it goes as well if nothing else is in it.
    RMDir "$INSTDIR"
    ${If} $MultiUser.InstallMode == CurrentUser
        RMDir "$LOCALAPPDATA\Programs"
    ${EndIf}
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
