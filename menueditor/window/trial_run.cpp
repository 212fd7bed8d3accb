#include "trial_run.h"

#include "atomic_file.h"
#include "menu_document.h"
#include "picture_paths.h"
#include "program_path.h"

namespace {
constexpr int kCheckMilliseconds = 30000;
constexpr int kStopMilliseconds = 3000;
}  // namespace

TrialRun::TrialRun(QObject* parent) : QObject(parent), launcher_(QString::fromStdString(program::pathIn("kel6"))) {
    connect(&process_, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
        lastExitCode_ = status == QProcess::NormalExit ? code : -1;
        if (once_) lastErrors_ = QString::fromUtf8(process_.readAllStandardError()).trimmed();
        folder_.reset();
        emit finished();
    });
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            folder_.reset();
            emit finished();
        }
    });
}

TrialRun::~TrialRun() { stop(); }

QString TrialRun::copyPath() const { return folder_ ? folder_->filePath(QStringLiteral("menu.ini")) : QString(); }

TrialRun::Check TrialRun::check(const menupen::MenuDocument& document, const QString& folder) {
    Check result;
    if (running()) {
        result.error = QStringLiteral("試しているランチャーがまだ動いています");
        return result;
    }
    folder_ = std::make_unique<QTemporaryDir>();
    if (!folder_->isValid()) {
        result.error = QStringLiteral("一時フォルダを作れません");
        folder_.reset();
        return result;
    }
    const std::string copy = copyPath().toStdString();
    // The launcher looks for a voice beside the menu file: the copy names them where they are.
    menupen::MenuDocument trial = document;
    trial.change([&document](menupen::MenuState& s) {
        for (menupen::EditorItem& item : s.items) {
            if (!item.voice.empty()) item.voice = menupen::fileOfMenu(item.voice, document.path());
        }
    });
    std::string reason;
    if (!atomic_file::writeAll(copy, trial.bytesFor(copy), &reason)) {
        result.error = QStringLiteral("一時ファイルを書けません: ") + QString::fromStdString(reason);
        return result;
    }
    QProcess checker;
    checker.setWorkingDirectory(folder);
    checker.start(launcher_, {QStringLiteral("--check"), copyPath()});
    if (!checker.waitForFinished(kCheckMilliseconds) || checker.exitStatus() != QProcess::NormalExit) {
        checker.kill();
        checker.waitForFinished();
        result.error = QStringLiteral("「%1 --check」を実行できません").arg(launcher_);
        return result;
    }
    result.output = checker.readAllStandardOutput().toStdString();
    switch (checker.exitCode()) {
        case 0: result.outcome = Outcome::Clean; break;
        case 1: result.outcome = Outcome::Problems; break;
        default:
            result.outcome = Outcome::Unreadable;
            result.error = QString::fromUtf8(checker.readAllStandardError()).trimmed();
            break;
    }
    return result;
}

bool TrialRun::start(const QString& folder, QString& error, bool onceOnly) {
    if (running()) {
        error = QStringLiteral("試しているランチャーがまだ動いています");
        return false;
    }
    if (!folder_) {
        error = QStringLiteral("先に確認してください");
        return false;
    }
    process_.setWorkingDirectory(folder);
    once_ = onceOnly;
    lastErrors_.clear();
    process_.setProcessChannelMode(onceOnly ? QProcess::ForwardedOutputChannel : QProcess::ForwardedChannels);
    process_.start(launcher_, onceOnly ? QStringList{QStringLiteral("--once"), copyPath()} : QStringList{copyPath()});
    if (!process_.waitForStarted()) {
        error = QStringLiteral("「%1」を起動できません").arg(launcher_);
        return false;
    }
    return true;
}

void TrialRun::stop() {
    if (!running()) return;
    process_.terminate();
    if (!process_.waitForFinished(kStopMilliseconds)) {
        process_.kill();
        process_.waitForFinished();
    }
}
