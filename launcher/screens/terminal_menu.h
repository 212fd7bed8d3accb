// The menu on the terminal, for a launcher started where no display can show a window (a remote shell,
// a test): the items are listed on standard output and the chosen number is read from standard input.
// An empty line or a number naming no item counts as "closed without a choice"; the end of the input
// ends the launcher.
#pragma once
#include <iosfwd>

#include "menu_screen.h"

class TerminalMenu : public MenuScreen {
public:
    TerminalMenu(std::istream& in, std::ostream& out) : in_(in), out_(out) {}
    void 同期(MenuDefinition& menu) override;

private:
    std::istream& in_;
    std::ostream& out_;
};
