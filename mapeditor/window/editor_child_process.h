// A program the editor runs beside itself: the solver of a stage check, hop4-trace for a trap's answer and the
// game of a test play. Each runs as a child process the event loop follows, so the window stays usable while it
// runs; its output lines and its end come back as signals.
//
// Every child ends with the editor, however the editor ends: closed, killed or crashed. The kernel sends it
// SIGTERM when the editor's process is gone, on which the game leaves as on Esc and gives the screen back, and
// the solver and the trace simply end.
#pragma once
#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <chrono>

namespace gridpen {

// How a child ended.
struct ChildEnd {
    enum class How { Exited, Crashed, NotStarted };
    How how = How::Exited;
    int exitCode = 0;
    QString reason;          // why it did not start (How::NotStarted)
    QByteArray errorOutput;  // what it wrote to its error output, when that was kept
};

class EditorChildProcess : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool readLines = true;         // standard output comes back line by line; else it is thrown away
        bool keepErrorOutput = false;  // the error output comes back with the end; else it goes to the editor's
        QString workingFolder;         // the editor's own unless set
    };

    explicit EditorChildProcess(QObject* parent = nullptr);
    ~EditorChildProcess() override;

    // Starts `program`; a child still running from an earlier start is stopped first. Whether it starts or not,
    // ended() follows.
    void start(const QString& program, const QStringList& arguments, const Options& options);
    // Ends the child without a report: SIGTERM and `grace` to leave, then SIGKILL. Waits until it is gone.
    void stop(std::chrono::milliseconds grace = std::chrono::milliseconds(0));
    bool running() const { return process_ != nullptr; }
    // The child's process id (0 when none runs).
    qint64 processId() const;
    bool waitForStarted(int milliseconds);

signals:
    void lineRead(const QByteArray& line);  // one line of standard output, without its '\n'
    void ended(const gridpen::ChildEnd& end);

private:
    void readLines(bool toTheEnd);
    void processEnded(int exitCode, QProcess::ExitStatus status);
    void processFailed(QProcess::ProcessError error);
    void finish(ChildEnd end);

    QProcess* process_ = nullptr;
    QByteArray pending_;
    QByteArray errorOutput_;
};

// Makes `process` end with the editor; call before process.start(). EditorChildProcess does it for its children.
void endWithEditor(QProcess& process);

}  // namespace gridpen
