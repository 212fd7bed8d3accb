// The font of the editing box: a proportional Japanese Gothic (sans-serif) face, found through
// fontconfig so that any installed one serves.
#pragma once
#include <string>

// The family name of the best installed sans-serif face that covers Japanese, proportional ones
// first; empty when no installed face covers Japanese.
std::string JapaneseGothicFamily();
