// cmdpad: edits the command lines ("DVC" section) of a launcher menu file.
//   cmdpad [menu file]   the arguments, joined by blanks, name the file; none edits cmdpad.ini beside the program
#include <QApplication>
#include <string>
#include <vector>

#include "form1.h"
#include "line_list.h"

int main(int argc, char** argv) {
    M_dvLINE dv;
    dv.StartUp(std::vector<std::string>(argv + 1, argv + argc));

    // The whole command line names the file, so none of it goes to Qt as an option.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    Form1 form(dv);
    form.show();
    return app.exec();
}
