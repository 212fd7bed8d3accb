// A stage folder named on a tool's command line (hop4-trace, hop4-shot, hop4-solve): "data/草原",
// "./草原/", "../data/草原" or an absolute path. The tools need the stage's own name and the program folder
// the stage's data folder sits in, two levels up, where the font and the hero's pictures are. A relative
// name is made absolute against the working folder first: taken as it is, "data/草原" has the program
// folder "" and the font would be looked for at "/data/font16.bin".
#pragma once
#include <string>

namespace hop4 {

struct StageFolder {
    std::string stage;    // absolute, without "." and ".." parts or a trailing slash
    std::string program;  // the folder two levels up
    std::string name;     // the stage folder's own name, e.g. 草原
};

StageFolder ResolveStageFolder(const std::string& argument);

}  // namespace hop4
