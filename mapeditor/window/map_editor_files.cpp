// The editing window's files: start-up, 新規, 開く, 再読込, 上書 and 名前を付けて保存, the blank map that is never
// written, the work a crash left behind, the minute's autosave and the stage files a new map's folder lacks.
#include <unistd.h>

#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>

#include "autosave_files.h"
#include "file_errors.h"
#include "map_editor_window.h"
#include "map_editor_words.h"
#include "map_file.h"
#include "same_file.h"
#include "stage_files.h"

namespace gridpen {

// The blank map every new document starts from (setTemplateFile). It is read, never written: a document read
// from it is untitled.
QString MapEditorWindow::templatePath() const { return templateFile_; }

bool MapEditorWindow::isTemplate(const QString& path) const {
    return isSameFile(path.toStdString(), templatePath().toStdString());
}

// The document read from `path` is that file's, unless it is the blank map: that one stays untitled, so that
// its first save asks for a name like any new map's.
void MapEditorWindow::adoptFile(const QString& path) { filePath_ = isTemplate(path) ? QString() : path; }

void MapEditorWindow::startUntitled() {
    if (!readMap(templatePath(), ReadContext::NewDocument)) {
        doc_.clear();
        history_.clear();
        modified_ = false;
        readOnlyNotice_.clear();
    }
    filePath_.clear();
}

void MapEditorWindow::start(const QString& fileArgument) {
    if (!offerLeftoverWork()) {
        if (!fileArgument.isEmpty()) {
            // The file named on the command line; a name that does not exist yet is the new map's name.
            const QString path = QFileInfo(fileArgument).absoluteFilePath();
            if (QFileInfo(path).isFile()) {
                if (readMap(path, ReadContext::StartUp))
                    adoptFile(path);
                else
                    startUntitled();
            } else {
                startUntitled();
                filePath_ = path;
            }
        } else {
            const QString chosen = showOpenDialog();
            if (chosen.isEmpty() || !readMap(chosen, ReadContext::StartUp))
                startUntitled();
            else
                adoptFile(chosen);
        }
    }
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

// Work an editor left unsaved when it ended without closing (a crash, a power cut) is offered back; true when
// it was taken. Enter takes it: declining removes it for good.
bool MapEditorWindow::offerLeftoverWork() {
    const std::vector<AutosaveLeftover> leftovers = findAutosaveLeftovers(autosaveFolder_.toStdString());
    if (leftovers.empty()) return false;
    const AutosaveLeftover& last = leftovers.front();
    const QString original = QString::fromStdString(last.originalPath);
    const QString when = QDateTime::fromSecsSinceEpoch(last.savedAt).toString(QStringLiteral("yyyy年M月d日 H時mm分"));
    const QString question =
        QStringLiteral(
            "前回、保存しないまま終わった地図があります（%1、%2 の自動保存）。\n続きを開きますか？\n"
            "「いいえ」を選ぶと、この自動保存は消えます。")
            .arg(original.isEmpty() ? QStringLiteral("無題") : original, when);
    if (!dialogs_.askYesNo(this, editorTitle(), question, EditorDialogs::Answer::Yes)) {
        removeLeftover(last);
        return false;
    }
    if (!readMap(QString::fromStdString(last.mapPath), ReadContext::StartUp)) return false;
    removeLeftover(last);
    adoptFile(original);
    modified_ = true;  // the work is still unsaved; this editor's own autosave keeps it from now on
    autosaveNow();
    updateCaption();
    return true;
}

void MapEditorWindow::autosaveNow() {
    // A read-only map is never written, not even as work to recover (which could then be saved over the file).
    if (!modified_ || autosaveFolder_.isEmpty() || isReadOnly()) return;
    std::string error;
    // A failed autosave is not worth a message box every minute; the next minute tries again.
    writeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()), doc_, filePath_.toStdString(), error);
}

// Asks before unsaved changes are dropped; true when there are none or the user lets them go.
bool MapEditorWindow::mayDropChanges(const QString& question) {
    if (!modified_) return true;
    // "はい" drops the work here, so Enter answers "いいえ".
    return dialogs_.askYesNo(this, editorTitle(), QStringLiteral("保存していない変更があります。\n") + question,
                             EditorDialogs::Answer::No);
}

// The dialog shows the name chosen last; a cancel gives an empty name, never that one again.
QString MapEditorWindow::showOpenDialog() {
    const QString chosen = dialogs_.chooseMapFile(this, dialogFolder_, lastChosenName_);
    if (!chosen.isEmpty()) {
        lastChosenName_ = chosen;
        dialogFolder_ = QFileInfo(chosen).absolutePath();
    }
    return chosen;
}

void MapEditorWindow::newFile() {
    if (busy()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて新しい地図を始めますか？"))) return;
    startUntitled();
    clearSelection();
    表示初期();
    // A new map starts at its top left, whatever the view showed before.
    hScroll_->setValue(1);
    vScroll_->setValue(1);
    viewX_ = 1;
    viewY_ = 1;
    selectLayer(1);
}

void MapEditorWindow::openFile() {
    if (busy()) return;
    const QString chosen = showOpenDialog();
    if (chosen.isEmpty()) return;  // cancelled: the document and the view stay as they were
    if (!mayDropChanges(QStringLiteral("変更を捨てて「%1」を開きますか？").arg(QFileInfo(chosen).fileName()))) return;
    if (readMap(chosen, ReadContext::Later)) adoptFile(chosen);
    viewX_ = 1;
    viewY_ = 1;
    表示初期();
    selectLayer(1);
}

void MapEditorWindow::reloadFile() {
    if (busy()) return;
    if (!mayDropChanges(QStringLiteral("変更を捨てて読み直しますか？"))) return;
    // An untitled document (or a named one not written yet) is read again from the blank map it started from.
    if (filePath_.isEmpty() || !QFileInfo::exists(filePath_))
        readMap(templatePath(), ReadContext::Later);
    else
        readMap(filePath_, ReadContext::Later);
    pictures_.load(mapFolder(), gameDataFolder_);  // the pictures may have changed too
    selectLayer(layerNo_);
}

bool MapEditorWindow::overwriteFile() { return save(WriteContext::Button); }

bool MapEditorWindow::save(WriteContext context) {
    if (filePath_.isEmpty()) return saveAs();  // an untitled document gets its name at its first save
    const bool firstWrite = !QFileInfo::exists(filePath_);
    if (!writeMap(filePath_, context)) return false;
    if (firstWrite && context == WriteContext::Button)
        offerStageFiles(mapFolder(), QStringLiteral("この地図のフォルダには、ゲームが使う次のファイルがありません。"));
    return true;
}

bool MapEditorWindow::saveAs() {
    if (stroking_) return false;
    const QString chosen = dialogs_.chooseSaveFile(this, dialogFolder_, filePath_);
    if (chosen.isEmpty() || !writeMap(chosen, WriteContext::Button)) return false;
    dialogFolder_ = QFileInfo(chosen).absolutePath();
    filePath_ = chosen;
    updateCaption();
    offerStageFiles(mapFolder(), QStringLiteral("この地図のフォルダには、ゲームが使う次のファイルがありません。"));
    updatePictures();
    表示更新();
    return true;
}

// Offers to copy what the folder lacks (sheets, music) from a shipped stage the user picks by its look; true
// when the folder has all it needs afterwards. `declined` is set when the user chose not to copy (a failure
// has been told by then; a decline has not).
bool MapEditorWindow::offerStageFiles(const QString& folder, const QString& why, bool* declined) {
    if (declined) *declined = false;
    const QStringList missing = missingStageFiles(folder);
    if (missing.isEmpty()) return true;
    const QString& data = gameDataFolder_;
    const QStringList stages = shippedStages(data);
    QString text = why + QStringLiteral("\n  ") + missing.join(QStringLiteral("\n  ")) +
                   QStringLiteral("\n（フォルダ: %1）").arg(folder);
    if (stages.isEmpty()) {
        tell(text + QStringLiteral("\n\n写せる見本のステージが見つかりません（%1）。").arg(data),
             EditorDialogs::Kind::Warning);
        return false;
    }
    QList<EditorDialogs::StageLook> looks;
    for (const QString& stage : stages)
        looks.push_back({stage, data + QLatin1Char('/') + stage + QStringLiteral("/map2.bmp")});
    text += QStringLiteral(
        "\n\n見本のステージから写しますか？ 絵の感じで選んでください（今あるファイルは上書きしません）。");
    const int chosen = dialogs_.chooseStageLook(this, text, looks);
    if (chosen < 0) {
        if (declined) *declined = true;
        return false;
    }
    QString error;
    if (!copyMissingStageFiles(data + QLatin1Char('/') + stages[chosen], folder, &error)) {
        tell(error, EditorDialogs::Kind::Warning);
        return false;
    }
    pictures_.load(folder, gameDataFolder_);
    fillPalette(layerNo_);
    表示更新();
    return missingStageFiles(folder).isEmpty();
}

// Replaces the document by the file; false (and the document as it was) when it cannot be read.
bool MapEditorWindow::readMap(const QString& path, ReadContext context) {
    const ReadReport report = MapRead(doc_, path.toStdString());
    if (!report.ok) {
        QString text =
            QStringLiteral("「%1」を読めませんでした（%2）。\n").arg(path, QString::fromStdString(report.error));
        text += context == ReadContext::Later ? QStringLiteral("編集中の内容はそのままです。")
                                              : QStringLiteral("空の地図で始めます。");
        if (context == ReadContext::StartUp)
            text += QStringLiteral("\n「上書」を押すと、この名前のファイルに保存します。");
        tell(text, EditorDialogs::Kind::Warning);
        return false;
    }
    history_.clear();
    modified_ = false;
    markLine_ = markColumn_ = 0;
    clearSelection();
    removeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()));
    readOnlyNotice_ = QString::fromStdString(lostContentNotice(path.toStdString(), report));
    updateCaption();
    if (isReadOnly()) tell(readOnlyNotice_, EditorDialogs::Kind::Warning);
    if (report.unreadable > 0)
        tell(QString::fromStdString(unreadableNotice(path.toStdString(), report)), EditorDialogs::Kind::Information);
    return true;
}

bool MapEditorWindow::writeMap(const QString& path, WriteContext context) {
    if (isTemplate(path)) {
        tell(QStringLiteral("「%1」は新しい地図のひな形なので、上書きしません。別の名前で保存してください。")
                 .arg(QFileInfo(path).fileName()),
             EditorDialogs::Kind::Warning);
        return false;
    }
    if (isReadOnly()) {
        // A document that lost content on reading is never written: closing goes on without writing.
        tell(readOnlyNotice_ + QStringLiteral("\n保存しません。"), EditorDialogs::Kind::Warning);
        return context == WriteContext::Closing;
    }
    const WriteReport report = MapWrite(doc_, path.toStdString());
    if (!report.ok) {
        QString text = QStringLiteral(
                           "「%1」に保存できませんでした。\n理由: "
                           "%2\n元のファイルはそのままです。")
                           .arg(path, QString::fromStdString(report.error));
        if (context == WriteContext::Closing)
            text += QStringLiteral(
                "\n編集内容を失わないよう、ウィンドウは閉じずに残します。"
                "保存できるようにしてから、もう一度閉じてください。");
        tell(text, EditorDialogs::Kind::Warning);
        return false;
    }
    modified_ = false;
    removeAutosave(autosaveFolder_.toStdString(), static_cast<long>(::getpid()));
    updateCaption();
    if (report.replacedCharacters > 0)
        tell(QStringLiteral("Shift-JIS で表せない文字 %1 個を「?」として保存しました。").arg(report.replacedCharacters),
             EditorDialogs::Kind::Information);
    return true;
}

// The map's folder holds the stage's pictures; an untitled document has none of its own.
QString MapEditorWindow::mapFolder() const {
    return filePath_.isEmpty() ? programFolder_ : QFileInfo(filePath_).absolutePath();
}

}  // namespace gridpen
