// gridpen: the stage map editor. gridpen [MAP_FILE]
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <iostream>

#include "desktop_identity.h"
#include "editor_dialogs.h"
#include "map_editor_window.h"
#include "program_info.h"
#include "program_path.h"
#include "temporary_stage.h"
#include "user_folders.h"

namespace {

const char* const kUsage =
    "usage: gridpen [MAP_FILE]\n"
    "The stage map editor of hop4: opens one map text file (MAP_FILE, or one chosen in its open dialog), edits\n"
    "its three layers and overwrites it. The blank map for 新規 is NewFile.TXT in the editor's data folder (see "
    "gridpen(6)).\n"
    "  --help, --version  this text, the version\n";

QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "gridpen", kUsage, std::cout)) return 0;
    QApplication app(argc, argv);
    desktop_identity::present("gridpen");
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
    gridpen::MapEditorWindow window(dialogs, fromUtf8(program::folder()));
    // Installed, the blank map and the game's data are read-only shipped files, the game and its solver
    // live in the games folder, and the dialogs start in the user's home rather than among the programs.
    window.setTemplateFile(fromUtf8(user_folders::dataFolder("gridpen") + "/NewFile.TXT"));
    window.setGameDataFolder(fromUtf8(user_folders::dataFolder("games/hop4") + "/data"));
    window.setGameProgram(fromUtf8(user_folders::programPath("hop4")));
    window.setSolverProgram(fromUtf8(user_folders::programPath("hop4-solve")));
    // Installed, the dialogs start where the user last chose a map (kept in the user's state folder), or at
    // home the first time.
    const bool installed = user_folders::layout() == user_folders::Layout::Installed;
    const std::string memo = user_folders::stateFolder("gridpen") + "/last-folder";
    if (installed) window.setDialogFolder(fromUtf8(user_folders::lastFolder(memo, QDir::homePath().toStdString())));
    // A map file named on the command line (as a desktop's "open with" gives it) is opened without the dialog.
    const QStringList arguments = QApplication::arguments();
    window.start(arguments.size() > 1 ? arguments.at(1) : QString());
    window.show();
    const int status = app.exec();
    std::string error;
    if (installed && !user_folders::keepLastFolder(memo, window.dialogFolder().toStdString(), error))
        std::cerr << "gridpen: " << error << "\n";
    return status;
}
