// menupen: the launcher's menu editor.
//   menupen [MENU FILE]   opens the menu (none: a new picture menu)
//   menupen --help | --version
#include <QApplication>
#include <iostream>

#include "main_window.h"
#include "program_info.h"

namespace {

const char* const kUsage =
    "使い方: menupen [メニューファイル]\n"
    "ランチャー kel6 のメニューを作り、なおします。ファイルを指定しないと新しい絵のメニューで始まります。\n"
    "  --help      この説明を表示して終わります\n"
    "  --version   版を表示して終わります\n";

}  // namespace

int main(int argc, char** argv) {
    if (program_info::answerHelpOrVersion(argc, argv, "menupen", kUsage, std::cout)) return 0;
    if (argc > 2 || (argc == 2 && argv[1][0] == '-' && argv[1][1] == '-')) {
        std::cerr << "使い方: menupen [メニューファイル]  (--help で説明)\n";
        return 2;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("menupen"));
    MainWindow window;
    if (argc == 2 && !window.openFile(QString::fromLocal8Bit(argv[1]))) return 1;
    window.show();
    return app.exec();
}
