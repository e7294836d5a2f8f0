// Resource numbers of Vexapeg: the menu, its commands, the peg bitmaps (plain and numbered),
// the icon, the two dialogs and the strings the code shows. Shared by the resource script and
// the program's code; the numbers are fixed because the code reaches every resource by its
// number.
#pragma once

#define IDR_MAIN_MENU 107

#define IDM_NEW_GAME 40001
#define IDM_EXIT 40002
#define IDM_ABOUT 40003
#define IDM_PLAY_VS_COMPUTER 40004
#define IDM_AUTO_RANDOM_CODE 40005
#define IDM_HOW_TO_PLAY 40006
#define IDM_SHOW_COLOUR_NUMBERS 40007
#define IDM_EXPERT_COMPUTER 40008
#define IDM_HINT 40009

// Peg bitmap of colour c is IDB_PEG1 + c - 1.
#define IDB_PEG1 111
#define IDB_PEG2 112
#define IDB_PEG3 113
#define IDB_PEG4 114
#define IDB_PEG5 115
#define IDB_PEG6 116

#define IDI_APP 117

#define IDD_ABOUT 118
#define IDD_HOW_TO_PLAY 119

// The same pegs with their colour number in the centre: colour c is IDB_NUMBERED_PEG1 + c - 1.
#define IDB_NUMBERED_PEG1 120
#define IDB_NUMBERED_PEG2 121
#define IDB_NUMBERED_PEG3 122
#define IDB_NUMBERED_PEG4 123
#define IDB_NUMBERED_PEG5 124
#define IDB_NUMBERED_PEG6 125

// Strings of the STRINGTABLE, which the code loads with LoadStringA. The hint's texts take
// a guess written as "N name" per hole, joined by ", ", with the colour names below.
#define IDS_HINT_CAPTION 200
#define IDS_HINT_ALL_FIT 201
#define IDS_HINT_MANY_FIT 202
#define IDS_HINT_ONE_FITS 203
// Colour c is named by IDS_COLOUR_NAME_1 + c - 1.
#define IDS_COLOUR_NAME_1 211
#define IDS_COLOUR_NAME_2 212
#define IDS_COLOUR_NAME_3 213
#define IDS_COLOUR_NAME_4 214
#define IDS_COLOUR_NAME_5 215
#define IDS_COLOUR_NAME_6 216
#define IDS_RANDOM 220
#define IDS_GAME_OVER 221
#define IDS_REQUIRES_NT 222

// The Random button's control id. C++ code gets it from the game core, which declares it as a
// constant; a macro of the same name would rewrite that declaration, so only resource
// compilers (which define RC_INVOKED) see this one.
#if defined(RC_INVOKED) && !defined(IDC_RANDOM)
#define IDC_RANDOM 11
#endif

// Static controls that the program never addresses.
#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
