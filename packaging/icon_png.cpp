// suite-icon-png: turns one of the programs' XPM icons into the PNG the desktop's icon theme wants.
//   suite-icon-png IN.xpm OUT.png
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: suite-icon-png IN.xpm OUT.png\n", stderr);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull()) {
        std::fprintf(stderr, "suite-icon-png: cannot read %s\n", argv[1]);
        return 1;
    }
    if (!icon.convertToFormat(QImage::Format_ARGB32).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "suite-icon-png: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
