// Qt's own words (the file dialogs, the standard buttons, "already exists…") in the user's language.
#pragma once

namespace qt_translations {

// Loads Qt's translations for the user's locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) from Qt's
// translations folder (Debian: qt6-translations-l10n) into the running application; without them Qt
// speaks English. Returns whether a translation was found.
bool installForUsersLocale();

}  // namespace qt_translations
