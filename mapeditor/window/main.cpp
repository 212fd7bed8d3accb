// gridpen: the stage map editor.
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "editor_dialogs.h"
#include "form1.h"
#include "program_path.h"
#include "temporary_stage.h"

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
    // Test plays and checks of editors that were killed or crashed left their stage folders behind.
    gridpen::TemporaryStage::removeLeftovers(QDir::tempPath());
    gridpen::QtEditorDialogs dialogs;
    gridpen::Form1 window(dialogs, QString::fromStdString(program::folder()));
    window.start();
    window.show();
    return app.exec();
}
