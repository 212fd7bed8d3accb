// A stand-in editor for the children test: starts a child the way the editor starts the game, the solver and the trace,
// waits until it runs, then ends without stopping it.
//   gridpen_child_probe kill|exit with|without PROGRAM ARGUMENTS...
// kill: the probe is killed (SIGKILL); exit: it leaves at once (_exit, no clean-up). "without" starts the child
// as a plain QProcess, to show that the child would otherwise outlive the editor.
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>
#include <csignal>
#include <cstdio>

#include "editor_child_process.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 4) return 2;
    const QString how = QString::fromLocal8Bit(argv[1]);
    QStringList arguments;
    for (int i = 4; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    // Never deleted: the probe ends without stopping the child.
    qint64 pid = 0;
    if (QString::fromLocal8Bit(argv[2]) == QStringLiteral("with")) {
        auto* child = new gridpen::EditorChildProcess;
        child->start(QString::fromLocal8Bit(argv[3]), arguments, gridpen::EditorChildProcess::Options{});
        if (!child->waitForStarted(30000)) return 3;
        pid = child->processId();
    } else {
        auto* child = new QProcess;
        child->start(QString::fromLocal8Bit(argv[3]), arguments);
        if (!child->waitForStarted(30000)) return 3;
        pid = child->processId();
    }
    std::printf("%lld\n", static_cast<long long>(pid));
    std::fflush(stdout);
    if (how == QStringLiteral("kill")) ::raise(SIGKILL);
    ::_exit(0);
}
