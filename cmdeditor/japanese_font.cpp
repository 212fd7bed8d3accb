#include "japanese_font.h"

#include <fontconfig/fontconfig.h>

namespace {

bool coversJapanese(FcPattern* font) {
    FcLangSet* langs = nullptr;
    return FcPatternGetLangSet(font, FC_LANG, 0, &langs) == FcResultMatch &&
           FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

// A face that states no spacing is proportional.
bool isProportional(FcPattern* font) {
    int spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
    return spacing == FC_PROPORTIONAL;
}

std::string familyOf(FcPattern* font) {
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) != FcResultMatch) return {};
    return reinterpret_cast<const char*>(name);
}

}  // namespace

std::string JapaneseGothicFamily() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
    if (!pattern) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // The faces in fontconfig's order of preference for Japanese sans-serif text; the first
    // proportional one wins, else the first that covers Japanese at all.
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    std::string proportional, any;
    for (int i = 0; sorted && i < sorted->nfont && proportional.empty(); ++i) {
        FcPattern* font = sorted->fonts[i];
        if (!coversJapanese(font)) continue;
        if (any.empty()) any = familyOf(font);
        if (isProportional(font)) proportional = familyOf(font);
    }
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    return proportional.empty() ? any : proportional;
}
