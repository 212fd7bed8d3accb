#include "picture_paths.h"

#include <QPainter>
#include <algorithm>
#include <filesystem>

namespace menupen {

namespace fs = std::filesystem;

std::string pathForMenu(const std::string& file, const std::string& menuPath) {
    const fs::path absolute = fs::absolute(file).lexically_normal();
    if (menuPath.empty()) return absolute.string();
    const fs::path folder = fs::absolute(menuPath).parent_path().lexically_normal();
    const fs::path relative = absolute.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..") return absolute.string();
    return relative.string();
}

std::string fileOfMenu(const std::string& name, const std::string& menuPath) {
    if (name.empty() || name[0] == '/' || menuPath.empty()) return name;
    return (fs::absolute(menuPath).parent_path() / name).lexically_normal().string();
}

QImage highlightPicture(const QImage& picture) {
    QImage framed = picture.convertToFormat(QImage::Format_RGB32);
    if (framed.isNull()) return framed;
    // Thick enough to see across a room once the launcher stretches the picture over a sixth of the screen.
    const int side = std::min(framed.width(), framed.height());
    const int yellow = std::max(2, side / 12);
    const int black = std::max(1, yellow / 3);
    QPainter painter(&framed);
    painter.setPen(Qt::NoPen);
    auto ring = [&](int inset, int width, const QColor& colour) {
        const QRect r = framed.rect().adjusted(inset, inset, -inset, -inset);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
        painter.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
        painter.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
        painter.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
    };
    ring(0, black, Qt::black);
    ring(black, yellow, QColor(255, 215, 0));
    ring(black + yellow, black, Qt::black);
    return framed;
}

std::string highlightFileFor(const std::string& picture) {
    const fs::path p(picture);
    return (p.parent_path() / (p.stem().string() + "_highlight.png")).string();
}

}  // namespace menupen
