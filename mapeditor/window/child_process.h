// The editor's children (the game of a test play, the solver of a stage check) end with the editor, however
// the editor ends: closed, killed or crashed. The kernel sends them SIGTERM when the editor's process is gone,
// on which the game leaves as on Esc and gives the screen back, and the solver simply ends.
#pragma once
#include <QProcess>

namespace gridpen {

// Call before process.start().
void endWithEditor(QProcess& process);

}  // namespace gridpen
