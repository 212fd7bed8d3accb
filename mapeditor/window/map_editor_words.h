// Words and a conversion the editing window's parts share: the program's name in captions and dialogs, the
// layers' words on their buttons and in the caption.
#pragma once
#include <QString>
#include <string_view>

namespace gridpen {

inline QString editorTitle() { return QStringLiteral("gridpen"); }

inline QString layerWord(int layer) {
    static const char* const kWords[] = {"", "地形", "背景", "前景"};
    return QString::fromUtf8(kWords[layer]);
}

inline QString fromU32(std::u32string_view text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace gridpen
