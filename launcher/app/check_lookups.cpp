#include "check_lookups.h"

#include "picture_files.h"
#include "program_start.h"

menu_check::Lookups desktopLookups() {
    menu_check::Lookups lookups;
    lookups.programFound = [](const std::string& commandLine) { return program_start::programFound(commandLine); };
    lookups.pictureReadable = [](const std::string& picture, const std::string& menuFile) {
        return !loadMenuPicture(picture, menuFile).isNull();
    };
    return lookups;
}
