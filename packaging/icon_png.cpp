// suite-icon-png: turns one of the programs' XPM icons into the PNGs the desktop's icon theme wants.
//   suite-icon-png IN.xpm FOLDER ID SIZE...   writes FOLDER/<SIZE>x<SIZE>/apps/ID.png for each size
// The icons are pixel art: sizes that are whole multiples of the drawing keep its pixels sharp, smaller
// sizes are scaled down smoothly.
#include <QDir>
#include <QImage>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fputs("usage: suite-icon-png IN.xpm FOLDER ID SIZE...\n", stderr);
        return 2;
    }
    const QImage icon = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "suite-icon-png: cannot read %s\n", argv[1]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]), id = QString::fromLocal8Bit(argv[3]);
    for (int i = 4; i < argc; ++i) {
        bool number = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&number);
        if (!number || size <= 0) {
            std::fprintf(stderr, "suite-icon-png: %s is not a size\n", argv[i]);
            return 2;
        }
        const bool whole = size % icon.width() == 0 && size % icon.height() == 0;
        const QImage scaled =
            icon.scaled(size, size, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        const QString apps = QStringLiteral("%1/%2x%2/apps").arg(folder).arg(size);
        const QString file = apps + QStringLiteral("/") + id + QStringLiteral(".png");
        if (!QDir().mkpath(apps) || !scaled.save(file, "PNG")) {
            std::fprintf(stderr, "suite-icon-png: cannot write %s\n", file.toLocal8Bit().constData());
            return 1;
        }
    }
    return 0;
}
