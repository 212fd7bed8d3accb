#include "map_text_line.h"

namespace maptext {
namespace {

std::u32string_view withoutTrailingBlanks(std::u32string_view text) {
    const std::size_t last = text.find_last_not_of(U' ');
    return last == std::u32string_view::npos ? std::u32string_view() : text.substr(0, last + 1);
}

std::u32string_view trimmed(std::u32string_view text) {
    const std::size_t first = text.find_first_not_of(U' ');
    return first == std::u32string_view::npos ? std::u32string_view() : withoutTrailingBlanks(text.substr(first));
}

}  // namespace

std::u32string_view lineContent(std::u32string_view line) {
    const std::u32string_view kept = withoutTrailingBlanks(line);
    return kept.empty() ? kept : kept.substr(0, kept.size() - 1);
}

bool lacksTerminator(std::u32string_view line) {
    const std::u32string_view kept = withoutTrailingBlanks(line);
    return !kept.empty() && kept.back() != kTerminator && kept.back() != U'e';
}

char32_t rowMark(std::u32string_view content) { return content.size() >= 2 ? content[1] : U' '; }

std::u32string_view headerText(std::u32string_view content) {
    return content.size() > kFirstCell ? trimmed(content.substr(kFirstCell)) : std::u32string_view();
}

std::u32string_view effectText(std::u32string_view content) {
    return content.size() > kFirstCell ? trimmed(content.substr(kFirstCell, 3)) : std::u32string_view();
}

std::u32string_view rowCells(std::u32string_view line) {
    return line.size() > kFirstCell ? line.substr(kFirstCell) : std::u32string_view();
}

}  // namespace maptext
