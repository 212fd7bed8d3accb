// Profile-format settings files ("[section]" lines followed by "key=value" lines), in Shift-JIS.
// Section and key names match without regard to case; values are trimmed of blanks on read.
// A write keeps every other line and its order byte for byte and replaces the file atomically.
// Each call reads the file anew into a profile::Image (profile_image.h), which holds the rules.
#pragma once
#include <string>

namespace profile {

// The value of the first matching key of the section, trimmed and cut to 254 bytes of CP932
// (never half a double-byte character); `fallback` when the file, section or key is missing.
// An empty value is returned as "", not as the fallback. Everything is UTF-8 on this side.
std::string read(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& fallback);

// Replaces the key's value in place (the key keeps its spelling in the file), or adds "key=value" after
// the last key line of its section, or adds the section at the end of the file (creating the file).
// Written lines end in CR LF; a file whose bytes would not change is not rewritten. Returns false when the
// file could not be written (a read-only file, a missing folder, a full disk) or when the section, key
// or value holds a line break; the old file is then left as it was.
bool write(const std::string& file, const std::string& section, const std::string& key,
           const std::string& value);

}  // namespace profile
