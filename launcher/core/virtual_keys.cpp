#include "virtual_keys.h"

#define XK_MISCELLANY
#define XK_LATIN1
#define XK_KATAKANA
#include <X11/XF86keysym.h>
#include <X11/keysymdef.h>

#include <array>

#include "sjis.h"
#include "utf8.h"
#include "vbtext.h"

namespace vk {

namespace {

struct Entry {
    int code;
    uint32_t keysym;
};

// Codes of the US layout for the punctuation keys (186-192, 219-222), as Windows assigns them.
constexpr Entry kFixed[] = {
    {0x08, XK_BackSpace}, {0x09, XK_Tab}, {0x0C, XK_Clear}, {0x0D, XK_Return},
    {0x10, XK_Shift_L}, {0x11, XK_Control_L}, {0x12, XK_Alt_L}, {0x13, XK_Pause}, {0x14, XK_Caps_Lock},
    {0x15, XK_Hiragana_Katakana}, {0x19, XK_Kanji}, {0x1B, XK_Escape}, {0x1C, XK_Henkan},
    {0x1D, XK_Muhenkan}, {0x20, XK_space}, {0x21, XK_Prior}, {0x22, XK_Next}, {0x23, XK_End},
    {0x24, XK_Home}, {0x25, XK_Left}, {0x26, XK_Up}, {0x27, XK_Right}, {0x28, XK_Down},
    {0x29, XK_Select}, {0x2A, XK_Print}, {0x2B, XK_Execute}, {0x2C, XK_Print}, {0x2D, XK_Insert},
    {0x2E, XK_Delete}, {0x2F, XK_Help}, {0x5B, XK_Super_L}, {0x5C, XK_Super_R}, {0x5D, XK_Menu},
    {0x5F, XF86XK_Sleep},
    {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add}, {0x6C, XK_KP_Separator}, {0x6D, XK_KP_Subtract},
    {0x6E, XK_KP_Decimal}, {0x6F, XK_KP_Divide},
    {0x90, XK_Num_Lock}, {0x91, XK_Scroll_Lock},
    {0xA0, XK_Shift_L}, {0xA1, XK_Shift_R}, {0xA2, XK_Control_L}, {0xA3, XK_Control_R},
    {0xA4, XK_Alt_L}, {0xA5, XK_Alt_R},
    {0xA6, XF86XK_Back}, {0xA7, XF86XK_Forward}, {0xA8, XF86XK_Refresh}, {0xA9, XF86XK_Stop},
    {0xAA, XF86XK_Search}, {0xAB, XF86XK_Favorites}, {0xAC, XF86XK_HomePage},
    {0xAD, XF86XK_AudioMute}, {0xAE, XF86XK_AudioLowerVolume}, {0xAF, XF86XK_AudioRaiseVolume},
    {0xB0, XF86XK_AudioNext}, {0xB1, XF86XK_AudioPrev}, {0xB2, XF86XK_AudioStop}, {0xB3, XF86XK_AudioPlay},
    {0xB4, XF86XK_Mail}, {0xB5, XF86XK_AudioMedia}, {0xB6, XF86XK_MyComputer}, {0xB7, XF86XK_Calculator},
    {0xBA, XK_semicolon}, {0xBB, XK_equal}, {0xBC, XK_comma}, {0xBD, XK_minus}, {0xBE, XK_period},
    {0xBF, XK_slash}, {0xC0, XK_grave}, {0xDB, XK_bracketleft}, {0xDC, XK_backslash},
    {0xDD, XK_bracketright}, {0xDE, XK_apostrophe}, {0xE2, XK_less},
    {0xF0, XK_Eisu_toggle}, {0xF2, XK_Hiragana_Katakana}, {0xF3, XK_Zenkaku_Hankaku},
    {0xF4, XK_Zenkaku_Hankaku},
};

std::array<uint32_t, 256> buildTable() {
    std::array<uint32_t, 256> t{};
    for (int d = 0; d <= 9; ++d) t[0x30 + d] = XK_0 + d;        // digit keys
    for (int l = 0; l < 26; ++l) t[0x41 + l] = XK_a + l;        // letter keys
    for (int d = 0; d <= 9; ++d) t[0x60 + d] = XK_KP_0 + d;     // numeric keypad digits
    for (int f = 0; f < 24; ++f) t[0x70 + f] = XK_F1 + f;       // F1 to F24
    for (const Entry& e : kFixed) t[e.code] = e.keysym;
    return t;
}

const std::array<uint32_t, 256>& table() {
    static const std::array<uint32_t, 256> t = buildTable();
    return t;
}

}  // namespace

uint32_t keysymFor(int code) {
    if (code < 0 || code > 255) return 0;
    return table()[static_cast<size_t>(code)];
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
