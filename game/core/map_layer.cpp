#include "map_layer.h"

#include "utf8.h"
#include "vbtext.h"

namespace hop4 {

void MapLayer::clear() {
    raw_.clear();
    upper_.clear();
}

void MapLayer::append(const std::u32string& row) {
    raw_.push_back(row);
    upper_.push_back(utf8::toU32(vb::UCase(utf8::fromU32(row))));
}

int32_t MapLayer::length(int32_t k) const {
    if (k < 1 || k > rows()) return 0;
    return static_cast<int32_t>(raw_[k - 1].size());
}

std::string MapLayer::rowText(int32_t k) const {
    if (k < 1 || k > rows()) return {};
    return utf8::fromU32(raw_[k - 1]);
}

char32_t MapLayer::cell(int32_t c, int32_t r) const {
    if (r < 1 || r > rows()) return U' ';
    const std::u32string& row = upper_[r - 1];
    if (c < 1 || c > static_cast<int32_t>(row.size())) return U' ';
    return row[c - 1];
}

void MapLayer::setCell(int32_t c, int32_t r, char32_t ch) {
    if (r < 1 || r > rows()) return;
    std::u32string& raw = raw_[r - 1];
    if (c < 1 || c > static_cast<int32_t>(raw.size())) return;
    raw[c - 1] = ch;
    upper_[r - 1][c - 1] = utf8::toU32(vb::UCase(utf8::fromU32(std::u32string(1, ch))))[0];
}

}  // namespace hop4
