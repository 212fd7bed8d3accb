// hop4-solve: proves stages finishable and prints their figures.
//   hop4-solve [--quick] [--route] STAGE_FOLDER...
// One line per stage: name, result, fewest frames (and seconds at 50 ms), coins on that route / in the
// stage, states searched, trap states. --quick stops at the first goal (no trap check); --route also prints
// the press frames of the fastest route (feed them to hop4-trace --press). Exit status 1 when a stage
// cannot be finished or has traps.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "stage_solver.h"

int main(int argc, char** argv) {
    solver::SolveOptions options;
    bool route = false;
    std::vector<std::string> stages;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--quick") options.checkTraps = false;
        else if (arg == "--route") route = true;
        else stages.push_back(arg);
    }
    if (stages.empty()) {
        std::fprintf(stderr, "usage: hop4-solve [--quick] [--route] STAGE_FOLDER...\n");
        return 2;
    }
    int status = 0;
    for (const std::string& stage : stages) {
        try {
            const solver::SolveResult r = solver::SolveStage(stage, options);
            std::printf("%s\t%s\tframes %d (%.1f s)\tgoal %d\tcoins %d/%d\tstates %zu%s\ttraps %zu\n", stage.c_str(),
                        r.finishable ? "finishable" : "NOT FINISHABLE", r.frames, r.frames * 0.05, r.goalDigit,
                        r.coinsOnRoute, r.coinsInStage, r.states, r.complete ? "" : " (limit)", r.trapStates);
            if (!r.finishable) {
                std::printf("  farthest: (%d, %d), presses", r.farthestX, r.farthestY);
                for (int32_t f : r.farthestPresses) std::printf(" %d", f);
                std::printf("\n");
            }
            if (r.trapStates > 0) {
                std::printf("  first trap: frame %d at (%d, %d) %s, presses", r.trapFrame, r.trapX, r.trapY,
                            r.trapMotion.c_str());
                for (int32_t f : r.trapPresses) std::printf(" %d", f);
                std::printf("\n");
            }
            if (route) {
                std::printf("  route:");
                for (std::size_t k = 0; k < r.presses.size(); ++k) std::printf("%s%d", k ? "," : " ", r.presses[k]);
                std::printf("\n");
            }
            if (!r.finishable || r.trapStates > 0 || !r.complete) status = 1;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "hop4-solve: %s\n", e.what());
            status = 1;
        }
    }
    return status;
}
