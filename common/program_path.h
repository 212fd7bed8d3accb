// Where the running program stands: its data, settings and logs live beside it.
#pragma once
#include <string>

namespace program {

std::string executablePath();   // absolute path of the running executable (/proc/self/exe)
std::string folder();           // its folder, without a trailing "/"
std::string baseName();         // its file name without extension ("hop4")
std::string pathIn(const std::string& relative);  // folder() + "/" + relative

}  // namespace program
