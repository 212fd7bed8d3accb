// gridpen: the stage map editor. gridpen [MAP_FILE]
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "editor_dialogs.h"
#include "form1.h"
#include "program_path.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("gridpen"));
    // The window's texts are Japanese: prefer a Japanese gothic face where one is installed.
    for (const char* family : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP"}) {
        if (QFontDatabase::hasFamily(QString::fromUtf8(family))) {
            QFont font(QString::fromUtf8(family));
            font.setPointSize(9);
            QApplication::setFont(font);
            break;
        }
    }
    // Every text of the editor is Japanese, so Qt's own texts (the file dialog, message boxes) are too.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);
    gridpen::QtEditorDialogs dialogs;
    gridpen::Form1 window(dialogs, QString::fromStdString(program::folder()));
    // A map file named on the command line (as a desktop's "open with" gives it) is opened without the dialog.
    const QStringList arguments = QApplication::arguments();
    window.start(arguments.size() > 1 ? arguments.at(1) : QString());
    window.show();
    return app.exec();
}
