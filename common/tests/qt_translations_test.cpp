// Qt's own words follow the user's locale: Japanese for a Japanese locale (with Qt's translations installed,
// qt6-translations-l10n), English otherwise. Each case runs in a child process, since Qt reads the locale
// once per process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <cstdlib>
#include <string>

#include "qt_translations.h"

namespace {

// In a child: the locale set, an application made, Qt's translations loaded; exits 0 when the standard
// button's text is `expected`.
bool saveButtonReads(const char* locale, const std::string& expected) {
    const pid_t child = fork();
    if (child == 0) {
        setenv("LC_ALL", locale, 1);
        setenv("LANG", locale, 1);
        unsetenv("LANGUAGE");
        int argc = 1;
        char name[] = "qt_translations_test";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        qt_translations::installForUsersLocale();
        const std::string save = QCoreApplication::translate("QPlatformTheme", "Save").toStdString();
        _exit(save == expected ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(QtTranslations, StandardTextsFollowTheUsersLocale) {
    struct Case {
        const char* locale;
        const char* save;
    };
    for (const Case& c : {Case{"ja_JP.UTF-8", "保存"}, Case{"C.UTF-8", "Save"}, Case{"en_GB.UTF-8", "Save"}}) {
        EXPECT_TRUE(saveButtonReads(c.locale, c.save)) << c.locale;
    }
}

}  // namespace
