// The suite as its packages install it, for the tests of the installed tree: `cmake --install` of this build,
// every component, with DESTDIR into `root` (prefix /usr).
#pragma once
#include <string>

#include "outcome.h"

Outcome installSuiteInto(const std::string& root, const std::string& outputFolder);
