// menupen: the launcher's menu editor.
//   menupen [MENU FILE]   opens the menu (none: a new picture menu)
//   menupen --help | --version
#include <QApplication>
#include <iostream>

#include "desktop_identity.h"
#include "main_window.h"
#include "program_info.h"
#include "qt_translations.h"

namespace {

const char* const kUsage =
    "usage: menupen [MENU_FILE]\n"
    "The menu editor of the kel6 launcher: makes and edits a menu file (MENU_FILE, or a new picture menu\n"
    "without one) and tries it in the launcher (see menupen(1)).\n"
    "  --help, --version  this text, the version\n";

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "menupen", kUsage, std::cout)) return 0;
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] == '-')) {
        std::cerr << "usage: menupen [MENU_FILE]  (--help for more)\n";
        return 2;
    }
    QApplication app(argc, argv);
    desktop_identity::present("menupen");
    qt_translations::installForUsersLocale();
    MainWindow window;
    if (argc == 2 && !window.openFile(QString::fromLocal8Bit(argv[1]))) return 1;
    window.show();
    return app.exec();
}
