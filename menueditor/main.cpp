// menupen: the launcher's menu editor.
//   menupen [MENU FILE]   opens the menu (none: a new picture menu)
//   menupen --help | --version
#include <QApplication>
#include <QFileInfo>
#include <cstring>
#include <iostream>

#include "main_window.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::cout
            << "使い方: menupen [メニューファイル]\n"
               "ランチャー kel6 のメニューを作り、なおします。ファイルを指定しないと新しい絵のメニューで始まります。\n"
               "  --help      この説明を表示して終わります\n"
               "  --version   版を表示して終わります\n";
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::cout << "menupen " MENUPEN_VERSION "\n";
        return 0;
    }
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
