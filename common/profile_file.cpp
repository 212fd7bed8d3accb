#include "profile_file.h"

#include "profile_image.h"

namespace profile {

std::string read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& fallback) {
    return Image(file).read(section, key, fallback);
}

bool write(const std::string& file, const std::string& section, const std::string& key, const std::string& value) {
    Image image(file);
    return image.write(section, key, value) && image.save();
}

}  // namespace profile
