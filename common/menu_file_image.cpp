#include "menu_file_image.h"

#include "settings_file.h"

std::string MenuFileImage::Get_iniSTR(const std::string& g_key, const std::string& g_miss) const {
    return image_.read(Pr_IniLabel, g_key, g_miss);
}

int32_t MenuFileImage::Get_iniLONG(const std::string& g_key, int32_t g_miss) const {
    return settings::longFrom(image_.read(Pr_IniLabel, g_key, settings::longDefault(g_miss)), image_.path(),
                              Pr_IniLabel, g_key);
}

vb::Flag MenuFileImage::Get_iniBOOL(const std::string& g_key, vb::Flag g_miss) const {
    return settings::boolFrom(image_.read(Pr_IniLabel, g_key, settings::boolDefault(g_miss)), image_.path(),
                              Pr_IniLabel, g_key);
}

bool MenuFileImage::Set_iniSTR(const std::string& s_key, const std::string& s_word) {
    return image_.write(Pr_IniLabel, s_key, settings::padded(s_word));
}

bool MenuFileImage::Set_iniLONG(const std::string& s_key, int32_t s_l) {
    return Set_iniSTR(s_key, std::to_string(s_l));
}

bool MenuFileImage::Set_iniBOOL(const std::string& s_key, vb::Flag s_l) {
    return Set_iniSTR(s_key, s_l ? "True" : "False");
}
