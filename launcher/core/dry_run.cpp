#include "dry_run.h"

#include <sys/stat.h>

#include "menu_definition.h"

namespace kel6 {

namespace {

class PrintingPlatform : public LauncherPlatform {
public:
    explicit PrintingPlatform(std::ostream& out) : out_(out) {}

    Outcome startProgram(const std::string& commandLine) override {
        out_ << "spawn " << commandLine << "\n";
        return Outcome::done();
    }
    Outcome runAndWait(const std::string& program, const std::string& arguments) override {
        out_ << "spawn-wait " << program << " " << arguments << "\n";
        return Outcome::done();
    }
    void keyStroke(int vk) override { out_ << "key " << vk << "\n"; }
    void toggleKey(int vk) override { out_ << "toggle " << vk << "\n"; }
    bool keyIsDown(int) override { return false; }
    void beep() override { out_ << "beep\n"; }
    void screenSaverOff() override {}
    void screenSaverOn() override {}
    void loadingMenuFile(const std::string& path) override { out_ << "load " << path << "\n"; }
    void menuFileSet(const std::string& path) override { out_ << "setfile " << path << "\n"; }

private:
    std::ostream& out_;
};

}  // namespace

int DryRun(const std::string& menuPath, const std::string& label, std::ostream& out, std::ostream& err) {
    struct stat st {};
    if (::stat(menuPath.c_str(), &st) != 0) {
        err << "kel6: " << menuPath << " does not exist; its defaults are used (a real start would create it)\n";
    }
    PrintingPlatform printing(out);
    MenuDefinition menu(printing);
    menu.P_File = menuPath;
    bool found = false;
    try {
        menu.INI_Load();
        found = menu.F_Run(label);
    } catch (const MenuUnreadable& e) {  // the menu itself, or one an open or neopen line names
        out.flush();
        err << "kel6: " << e.what() << "\n";
        return 2;
    }
    out << (found ? "end found" : "end not-found") << "\n";
    out.flush();
    return 0;
}

}  // namespace kel6
