#include "editor_child_process.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>

namespace gridpen {

void endWithEditor(QProcess& process) {
    const pid_t editor = ::getpid();
    // Runs in the child between fork and exec: only async-signal-safe calls.
    process.setChildProcessModifier([editor] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The editor may have ended between fork and prctl: the signal would then never come.
        if (::getppid() != editor) ::_exit(1);
    });
}

EditorChildProcess::EditorChildProcess(QObject* parent) : QObject(parent) {}

EditorChildProcess::~EditorChildProcess() { stop(); }

void EditorChildProcess::start(const QString& program, const QStringList& arguments, const Options& options) {
    stop();
    pending_.clear();
    errorOutput_.clear();
    process_ = new QProcess(this);
    if (!options.workingFolder.isEmpty()) process_->setWorkingDirectory(options.workingFolder);
    process_->setProcessChannelMode(options.keepErrorOutput ? QProcess::SeparateChannels
                                                            : QProcess::ForwardedErrorChannel);
    if (options.readLines)
        connect(process_, &QProcess::readyReadStandardOutput, this, [this] { readLines(false); });
    else
        process_->setStandardOutputFile(QProcess::nullDevice());
    // Read as it comes, so that a talkative child never blocks on a full pipe.
    if (options.keepErrorOutput)
        connect(process_, &QProcess::readyReadStandardError, this,
                [this] { errorOutput_ += process_->readAllStandardError(); });
    connect(process_, &QProcess::finished, this,
            [this](int code, QProcess::ExitStatus status) { processEnded(code, status); });
    connect(process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) { processFailed(e); });
    endWithEditor(*process_);
    process_->start(program, arguments);
}

void EditorChildProcess::stop(std::chrono::milliseconds grace) {
    if (!process_) return;
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        bool gone = false;
        if (grace.count() > 0) {
            process->terminate();
            gone = process->waitForFinished(static_cast<int>(grace.count()));
        }
        if (!gone) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process->deleteLater();
}

qint64 EditorChildProcess::processId() const { return process_ ? process_->processId() : 0; }

bool EditorChildProcess::waitForStarted(int milliseconds) { return process_ && process_->waitForStarted(milliseconds); }

// A handler may stop the child (a cancelled check): every line is followed by a look at whether it still runs.
void EditorChildProcess::readLines(bool toTheEnd) {
    if (!process_) return;
    pending_ += process_->readAllStandardOutput();
    qsizetype end;
    while (process_ && (end = pending_.indexOf('\n')) >= 0) {
        const QByteArray line = pending_.left(end);
        pending_.remove(0, end + 1);
        emit lineRead(line);
    }
    if (process_ && toTheEnd && !pending_.isEmpty()) {
        const QByteArray last = pending_;
        pending_.clear();
        emit lineRead(last);
    }
}

void EditorChildProcess::processEnded(int exitCode, QProcess::ExitStatus status) {
    readLines(true);
    if (!process_) return;
    errorOutput_ += process_->readAllStandardError();
    ChildEnd end;
    end.how = status == QProcess::CrashExit ? ChildEnd::How::Crashed : ChildEnd::How::Exited;
    end.exitCode = exitCode;
    finish(end);
}

void EditorChildProcess::processFailed(QProcess::ProcessError error) {
    if (!process_ || error != QProcess::FailedToStart) return;  // the other errors end in finished()
    ChildEnd end;
    end.how = ChildEnd::How::NotStarted;
    end.reason = process_->errorString();
    finish(end);
}

// The child is let go before the report, so that the report's handler may start the next one.
void EditorChildProcess::finish(ChildEnd end) {
    QProcess* process = process_;
    process_ = nullptr;
    process->disconnect(this);
    process->deleteLater();
    end.errorOutput = errorOutput_;
    errorOutput_.clear();
    emit ended(end);
}

}  // namespace gridpen
