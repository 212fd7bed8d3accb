// The kept values of the stage's weather and darkness effects. They live in the display object for the
// whole run, so an effect goes on where it stopped in an earlier stage with the same effect.
#pragma once

namespace hop4 {

struct EffectState {
    struct Drift {  // cherry blossom and snow: two sway phases and a fall counter
        double p = 0;
        double q = 0;
        double f = 0;
    };
    Drift sakura;
    Drift snow;
    double darkT = 0;   // darkness: 0, 4, … 196
    double dark2T = 0;  // darkness 2: 0, 1, 2, 3
};

}  // namespace hop4
