#include "virtual_key_table.h"

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_KATAKANA
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>
#include <linux/input-event-codes.h>

#include <array>

#include "sjis.h"
#include "utf8.h"
#include "vbtext.h"

namespace vk {

namespace {

// One row per code: the X11 keysym of its key, and the Linux input event code of the same key on a
// US-layout PC keyboard (for the virtual keyboard, which sends key positions, not characters).
// 0 in a column: no such key there.
struct Entry {
    int code;
    uint32_t keysym;
    uint16_t input;
};

// Codes of the US layout for the punctuation keys (186-192, 219-222), as Windows assigns them.
constexpr Entry kFixed[] = {
    {0x08, XK_BackSpace, KEY_BACKSPACE},
    {0x09, XK_Tab, KEY_TAB},
    {0x0C, XK_Clear, KEY_CLEAR},
    {0x0D, XK_Return, KEY_ENTER},
    {0x10, XK_Shift_L, KEY_LEFTSHIFT},
    {0x11, XK_Control_L, KEY_LEFTCTRL},
    {0x12, XK_Alt_L, KEY_LEFTALT},
    {0x13, XK_Pause, KEY_PAUSE},
    {0x14, XK_Caps_Lock, KEY_CAPSLOCK},
    {0x15, XK_Hiragana_Katakana, KEY_KATAKANAHIRAGANA},
    {0x19, XK_Kanji, KEY_ZENKAKUHANKAKU},
    {0x1B, XK_Escape, KEY_ESC},
    {0x1C, XK_Henkan, KEY_HENKAN},
    {0x1D, XK_Muhenkan, KEY_MUHENKAN},
    {0x20, XK_space, KEY_SPACE},
    {0x21, XK_Prior, KEY_PAGEUP},
    {0x22, XK_Next, KEY_PAGEDOWN},
    {0x23, XK_End, KEY_END},
    {0x24, XK_Home, KEY_HOME},
    {0x25, XK_Left, KEY_LEFT},
    {0x26, XK_Up, KEY_UP},
    {0x27, XK_Right, KEY_RIGHT},
    {0x28, XK_Down, KEY_DOWN},
    {0x29, XK_Select, KEY_SELECT},
    {0x2A, XK_Print, KEY_PRINT},
    {0x2B, XK_Execute, 0},
    {0x2C, XK_Print, KEY_SYSRQ},
    {0x2D, XK_Insert, KEY_INSERT},
    {0x2E, XK_Delete, KEY_DELETE},
    {0x2F, XK_Help, KEY_HELP},
    {0x5B, XK_Super_L, KEY_LEFTMETA},
    {0x5C, XK_Super_R, KEY_RIGHTMETA},
    {0x5D, XK_Menu, KEY_COMPOSE},
    {0x5F, XF86XK_Sleep, KEY_SLEEP},
    {0x6A, XK_KP_Multiply, KEY_KPASTERISK},
    {0x6B, XK_KP_Add, KEY_KPPLUS},
    {0x6C, XK_KP_Separator, KEY_KPCOMMA},
    {0x6D, XK_KP_Subtract, KEY_KPMINUS},
    {0x6E, XK_KP_Decimal, KEY_KPDOT},
    {0x6F, XK_KP_Divide, KEY_KPSLASH},
    {0x90, XK_Num_Lock, KEY_NUMLOCK},
    {0x91, XK_Scroll_Lock, KEY_SCROLLLOCK},
    {0xA0, XK_Shift_L, KEY_LEFTSHIFT},
    {0xA1, XK_Shift_R, KEY_RIGHTSHIFT},
    {0xA2, XK_Control_L, KEY_LEFTCTRL},
    {0xA3, XK_Control_R, KEY_RIGHTCTRL},
    {0xA4, XK_Alt_L, KEY_LEFTALT},
    {0xA5, XK_Alt_R, KEY_RIGHTALT},
    {0xA6, XF86XK_Back, KEY_BACK},
    {0xA7, XF86XK_Forward, KEY_FORWARD},
    {0xA8, XF86XK_Refresh, KEY_REFRESH},
    {0xA9, XF86XK_Stop, KEY_STOP},
    {0xAA, XF86XK_Search, KEY_SEARCH},
    {0xAB, XF86XK_Favorites, KEY_BOOKMARKS},
    {0xAC, XF86XK_HomePage, KEY_HOMEPAGE},
    {0xAD, XF86XK_AudioMute, KEY_MUTE},
    {0xAE, XF86XK_AudioLowerVolume, KEY_VOLUMEDOWN},
    {0xAF, XF86XK_AudioRaiseVolume, KEY_VOLUMEUP},
    {0xB0, XF86XK_AudioNext, KEY_NEXTSONG},
    {0xB1, XF86XK_AudioPrev, KEY_PREVIOUSSONG},
    {0xB2, XF86XK_AudioStop, KEY_STOPCD},
    {0xB3, XF86XK_AudioPlay, KEY_PLAYPAUSE},
    {0xB4, XF86XK_Mail, KEY_MAIL},
    {0xB5, XF86XK_AudioMedia, KEY_MEDIA},
    {0xB6, XF86XK_MyComputer, KEY_COMPUTER},
    {0xB7, XF86XK_Calculator, KEY_CALC},
    {0xBA, XK_semicolon, KEY_SEMICOLON},
    {0xBB, XK_equal, KEY_EQUAL},
    {0xBC, XK_comma, KEY_COMMA},
    {0xBD, XK_minus, KEY_MINUS},
    {0xBE, XK_period, KEY_DOT},
    {0xBF, XK_slash, KEY_SLASH},
    {0xC0, XK_grave, KEY_GRAVE},
    {0xDB, XK_bracketleft, KEY_LEFTBRACE},
    {0xDC, XK_backslash, KEY_BACKSLASH},
    {0xDD, XK_bracketright, KEY_RIGHTBRACE},
    {0xDE, XK_apostrophe, KEY_APOSTROPHE},
    {0xE2, XK_less, KEY_102ND},
    // 英数 sits on the Caps Lock key of Japanese keyboards: the virtual keyboard would lock capitals instead.
    {0xF0, XK_Eisu_toggle, 0},
    {0xF2, XK_Hiragana_Katakana, KEY_KATAKANAHIRAGANA},
    {0xF3, XK_Zenkaku_Hankaku, KEY_ZENKAKUHANKAKU},
    {0xF4, XK_Zenkaku_Hankaku, KEY_ZENKAKUHANKAKU},
};

// Input event codes run in keyboard rows, not in the order of the letters and digits.
constexpr uint16_t kLetterKeys[26] = {KEY_A, KEY_B, KEY_C, KEY_D, KEY_E, KEY_F, KEY_G, KEY_H, KEY_I,
                                      KEY_J, KEY_K, KEY_L, KEY_M, KEY_N, KEY_O, KEY_P, KEY_Q, KEY_R,
                                      KEY_S, KEY_T, KEY_U, KEY_V, KEY_W, KEY_X, KEY_Y, KEY_Z};
constexpr uint16_t kDigitKeys[10] = {KEY_0, KEY_1, KEY_2, KEY_3, KEY_4, KEY_5, KEY_6, KEY_7, KEY_8, KEY_9};
constexpr uint16_t kKeypadKeys[10] = {KEY_KP0, KEY_KP1, KEY_KP2, KEY_KP3, KEY_KP4,
                                      KEY_KP5, KEY_KP6, KEY_KP7, KEY_KP8, KEY_KP9};
constexpr uint16_t kFunctionKeys[24] = {KEY_F1,  KEY_F2,  KEY_F3,  KEY_F4,  KEY_F5,  KEY_F6,  KEY_F7,  KEY_F8,
                                        KEY_F9,  KEY_F10, KEY_F11, KEY_F12, KEY_F13, KEY_F14, KEY_F15, KEY_F16,
                                        KEY_F17, KEY_F18, KEY_F19, KEY_F20, KEY_F21, KEY_F22, KEY_F23, KEY_F24};

struct Keys {
    uint32_t keysym = 0;
    uint16_t input = 0;
};

std::array<Keys, 256> buildTable() {
    std::array<Keys, 256> t{};
    for (int d = 0; d <= 9; ++d) t[0x30 + d] = {XK_0 + uint32_t(d), kDigitKeys[d]};      // digit keys
    for (int l = 0; l < 26; ++l) t[0x41 + l] = {XK_a + uint32_t(l), kLetterKeys[l]};     // letter keys
    for (int d = 0; d <= 9; ++d) t[0x60 + d] = {XK_KP_0 + uint32_t(d), kKeypadKeys[d]};  // numeric keypad digits
    for (int f = 0; f < 24; ++f) t[0x70 + f] = {XK_F1 + uint32_t(f), kFunctionKeys[f]};  // F1 to F24
    for (const Entry& e : kFixed) t[static_cast<size_t>(e.code)] = {e.keysym, e.input};
    return t;
}

const std::array<Keys, 256>& table() {
    static const std::array<Keys, 256> t = buildTable();
    return t;
}

}  // namespace

uint32_t keysymFor(int code) {
    if (code < 0 || code > 255) return 0;
    return table()[static_cast<size_t>(code)].keysym;
}

uint16_t inputCodeFor(int code) {
    if (code < 0 || code > 255) return 0;
    return table()[static_cast<size_t>(code)].input;
}

std::vector<uint32_t> keysymsHeldAs(int code) {
    switch (code) {
        case kShift: return {XK_Shift_L, XK_Shift_R};
        case kControl: return {XK_Control_L, XK_Control_R};
        case kAlt: return {XK_Alt_L, XK_Alt_R, XK_Meta_L, XK_Meta_R};
        default: break;
    }
    uint32_t sym = keysymFor(code);
    if (sym == 0) return {};
    return {sym};
}

std::vector<uint16_t> inputCodesHeldAs(int code) {
    switch (code) {
        case kShift: return {KEY_LEFTSHIFT, KEY_RIGHTSHIFT};
        case kControl: return {KEY_LEFTCTRL, KEY_RIGHTCTRL};
        case kAlt: return {KEY_LEFTALT, KEY_RIGHTALT};
        default: break;
    }
    uint16_t input = inputCodeFor(code);
    if (input == 0) return {};
    return {input};
}

std::optional<int> codeOfKeyParameter(const std::string& p1) {
    std::u32string chars = utf8::toU32(p1);
    if (chars.empty()) return std::nullopt;
    std::string bytes = sjis::encode(utf8::fromChar(chars[0]));
    if (bytes.size() != 1) return std::nullopt;
    // A character code page 932 cannot hold comes back as "?": it is not the question mark key.
    if (bytes[0] == '?' && chars[0] != U'?') return std::nullopt;
    return static_cast<unsigned char>(bytes[0]);
}

std::optional<int> codeOfKeyascParameter(const std::string& p1) {
    int32_t code;
    try {
        code = vb::CLng(vb::Val(p1));
    } catch (const vb::OverflowError&) {  // far outside any key code
        return std::nullopt;
    }
    if (code < 0 || code > 255) return std::nullopt;
    return code;
}

}  // namespace vk
