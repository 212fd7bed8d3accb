// Start-up of the game window: everything the game does happens inside Form_Load. The game's state is made
// and dropped here, at the top, because its display and sound parts belong to the libraries below.
#include "game.h"

namespace hop4 {

Game::Game(Platform& platform_, std::string appPath, std::string iniFile)
    : platform(platform_), AppPath(std::move(appPath)), LogFolder(AppPath), joystick(platform_.joystickSource()) {
    DTini.Pr_IniFile = std::move(iniFile);
}

Game::~Game() = default;

void Game::Form_Load(const std::string& commandLine) {
    // A second copy leaves at once: it says so and wakes the running one, the settings file untouched.
    if (!platform.claimSingleInstance()) {
        platform.tellAnotherCopyRuns();
        return;
    }
    platform.setCaption("しばらくお待ちください・・・");
    CmdLine = commandLine;
    パラメータ読込();  // a bad setting ends the run here, before the screen is taken
    platform.openDisplay();
    if (CmdLine.empty() && StageFolder.empty()) {
        ゲーム();
    } else {
        ゲーム1ST();
    }
    Allend();
}

int RunGame(Game& form, const std::string& commandLine) {
    try {
        form.Form_Load(commandLine);
        return 0;  // another copy is running
    } catch (const AllendSignal&) {
        return 0;
    } catch (const std::exception& e) {
        form.platform.restoreDisplay();
        form.platform.showFatalError(e.what());
        return 1;
    }
}

}  // namespace hop4
