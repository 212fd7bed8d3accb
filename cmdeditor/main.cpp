// cmdpad: edits the command lines ("DVC" section) of a launcher menu file.
//   cmdpad [menu file]   the arguments, joined by blanks, name the file; none edits the user's cmdpad.ini
#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <string>
#include <vector>

#include "command_lines_window.h"
#include "desktop_identity.h"
#include "line_list.h"
#include "program_info.h"
#include "qt_translations.h"
#include "user_folders.h"

namespace {

const char* const kUsage =
    "usage: cmdpad [MENU_FILE]\n"
    "Edits the command lines (section DVC) of a kel6 menu file. The arguments, joined by single blanks, name\n"
    "the file; without one cmdpad edits cmdpad.ini: beside the program in a portable suite folder, in\n"
    "$XDG_CONFIG_HOME/cmdpad when installed (see cmdpad(1)).\n"
    "  --help, --version  this text, the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "cmdpad", kUsage, std::cout)) return 0;
    MenuCommandLines dv;
    // Without a file named, the user's own cmdpad.ini (beside the program in a portable suite folder).
    const std::string ownFolder = user_folders::configFolder("cmdpad");
    dv.Ini.P_File = ownFolder + "/cmdpad.ini";
    if (argc < 2) {
        std::string error;
        if (!user_folders::makeFolder(ownFolder, error)) std::cerr << "cmdpad: " << error << "\n";
    }
    dv.StartUp(std::vector<std::string>(argv + 1, argv + argc));

    // The whole command line names the file, so none of it goes to Qt as an option.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    desktop_identity::present("cmdpad");
    qt_translations::installForUsersLocale();
    if (!dv.LoadProblem.empty()) {
        // Lines that were never read must not be saved over the file: say so and end.
        std::cerr << "cmdpad: " << dv.LoadProblem << "\n";
        QMessageBox::critical(
            nullptr, QStringLiteral("cmdpad"),
            QStringLiteral("ファイルを読めません。\n\n%1").arg(QString::fromStdString(dv.LoadProblem)));
        return 1;
    }
    CommandLinesWindow form(dv);
    form.show();
    return app.exec();
}
