// 試す: the document written to a temporary copy, checked by `kel6 --check`, and run by the launcher itself. The
// copy goes when the launcher ends; the document and its file are never touched.
#pragma once
#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace menupen {
class MenuDocument;
}

class TrialRun : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Clean, Problems, Unreadable, NotRun };
    struct Check {
        Outcome outcome = Outcome::NotRun;
        std::string output;  // the problems, one per line
        QString error;       // why the check could not run (Japanese)
    };

    explicit TrialRun(QObject* parent = nullptr);
    ~TrialRun() override;

    // The launcher to run: by default kel6 beside this program.
    void setLauncher(const QString& program) { launcher_ = program; }
    const QString& launcher() const { return launcher_; }

    // Writes the document to a new temporary copy and checks it (waits up to half a minute) in `folder`, where
    // the trial will run: pictures and programs named relative to the menu are looked for there, as the
    // launcher on the copy will look for them.
    Check check(const menupen::MenuDocument& document, const QString& folder);
    // Runs the launcher on the copy the last check wrote, in `folder` (where relative names of the menu are
    // found). False with `error` when it cannot start or a trial is running. `onceOnly`: "--once", the
    // launcher ends after the first block chosen; what it says on stderr is kept for lastErrors().
    bool start(const QString& folder, QString& error, bool onceOnly = false);
    // The exit status and the stderr lines of the last trial run with `onceOnly`.
    int lastExitCode() const { return lastExitCode_; }
    const QString& lastErrors() const { return lastErrors_; }
    bool lastWasOnce() const { return once_; }
    bool running() const { return process_.state() != QProcess::NotRunning; }
    // Ends the trial: the launcher is asked to end, and made to after a few seconds.
    void stop();
    QString copyPath() const;

signals:
    void finished();

private:
    QString launcher_;
    std::unique_ptr<QTemporaryDir> folder_;
    QProcess process_;
    bool once_ = false;
    int lastExitCode_ = 0;
    QString lastErrors_;
};
