// The editing window: layer buttons, file buttons, "on" and "オート", the header text, the palette, the grid over
// the current layer and the two scroll bars that move it over the document; above them a menu bar with every
// action and its shortcut (new, save as, zoom, the stage check, ...). The window's inner area, where the
// controls keep their fixed places, is the part below the menu bar.
#pragma once
#include <QColor>
#include <QList>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "cell_picture_painter.h"
#include "edit_history.h"
#include "editor_dialogs.h"
#include "grid_view.h"
#include "map_data.h"
#include "map_region.h"
#include "stage_check.h"
#include "test_play.h"
#include "twips.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTimer;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressDialog;
class QPushButton;
class QScrollBar;

namespace gridpen {

class MapGrid;
class StageOverviewWindow;

class MapEditorWindow : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds NewFile.TXT, hop4-solve, hop4 and the game's data folder and is where the open
    // dialog starts, unless the setters below say otherwise (an installed editor).
    MapEditorWindow(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);
    ~MapEditorWindow() override;

    // The window's load: the work a crash left behind is offered back; otherwise the file named on the command
    // line is read, or the open dialog chooses one; without either the blank map starts an untitled document.
    // Then the terrain layer is shown.
    void start(const QString& fileArgument = QString());

    // Redraws the grid and the header text from the document.
    void 表示更新();
    // Sets the scroll ranges from the document.
    void 表示初期();

    void selectLayer(int n);  // the layer buttons
    void newFile();           // "新規": NewFile.TXT as an untitled document
    void openFile();          // "開く"
    void reloadFile();        // "再読込"
    bool overwriteFile();     // "上書"; false when nothing was written (the user was told, or gave no name)
    bool saveAs();            // "名前を付けて保存"
    void copyTerrainWalls();  // "on"
    void autoFill();          // "オート"
    bool undo();
    bool redo();
    void setZoom(int percent);  // 50 % to 400 %; the grid shows more or fewer cells
    // Zooms keeping the document cell under grid point `at` under it.
    void setZoomAbout(int percent, QPoint at);
    void zoomIn();
    void zoomOut();

    // Region tools. A selection is a rectangle of document cells on the current layer, or on all three when
    // allLayersSelected(); dragging with Shift held (or with "範囲を選ぶ" on) makes one.
    void select(const CellRect& rect);
    void clearSelection();
    std::optional<CellRect> selection() const { return selection_; }
    void setAllLayersSelected(bool on);
    bool allLayersSelected() const { return allLayers_; }
    void setSelectMode(bool on);  // plain drags select instead of painting
    bool copySelection();         // false when nothing is selected
    bool cutSelection();
    bool clearSelectionCells();  // "消す": the selection's cells become blanks
    bool paste();                // at the selection's top left, else at the cell under the pointer
    // The stamp: the copied block follows the pointer and every left click puts it down (one undo step each)
    // until endStamp (Esc).
    bool startStamp();
    void endStamp();
    bool stamping() const { return stamp_.has_value(); }
    bool fillSelection();  // every selected cell becomes the palette letter
    bool insertColumns();  // before the selection (as many as it is wide) or the pointer's column
    bool deleteColumns();
    bool insertRows();  // in the current layer, before the selection or the pointer's line
    bool deleteRows();
    bool insertRowsInAllLayers();  // the same in all three layers, keeping them aligned
    bool deleteRowsInAllLayers();
    void checkStage();  // "完走チェック": runs hop4-solve on the document as it is
    void cancelCheck();
    void playStage();                             // "試す": hop4 on the document as it is, from the start
    void playStageFrom(int line, int column);     // "ここから試す": from that terrain cell of the document
    void playStageHere();                         // "ここから試す" from the cell under the pointer
    void playRoute(const QVector<int>& presses);  // "見る": the game plays a route of press frames by itself
    // The stage's pictures in the grid, the letters over them, the other layers faintly (view menu toggles).
    void setPicturesShown(bool on);
    void setLettersShown(bool on);
    void setOtherLayersShown(bool on);
    // "全体図": the whole stage in a small window beside this one; a click there scrolls the grid.
    void setOverviewShown(bool on);
    StageOverviewWindow* overview() const { return overview_; }

    // What the window holds, for the program's tests.
    const MapData& document() const { return doc_; }
    MapData& document() { return doc_; }
    const QString& filePath() const { return filePath_; }  // empty while the document is untitled
    bool isReadOnly() const { return !readOnlyNotice_.isEmpty(); }
    // Where unsaved work is written every minute (the user's state folder unless set), and writing it now.
    void setAutosaveFolder(const QString& folder) { autosaveFolder_ = folder; }
    const QString& autosaveFolder() const { return autosaveFolder_; }
    void autosaveNow();
    bool isModified() const { return modified_; }
    int layerNo() const { return layerNo_; }
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }
    int zoom() const;
    QPushButton* layerButton(int n) const { return layerButtons_[static_cast<std::size_t>(n)]; }
    QPushButton* openButton() const { return fileButtons_[0]; }
    QPushButton* reloadButton() const { return fileButtons_[1]; }
    QPushButton* overwriteButton() const { return fileButtons_[2]; }
    QPushButton* autoButton() const { return autoButton_; }
    QPushButton* onButton() const { return onButton_; }
    QLineEdit* headerEdit() const { return text1_; }
    QLabel* headerLabel() const { return headerLabel_; }
    QLineEdit* paletteEdit() const { return paletteEdit_; }
    QListWidget* paletteList() const { return paletteList_; }
    QGroupBox* frame() const { return frame1_; }
    QWidget* innerArea() const { return client_; }
    MapGrid* grid() const { return grid_; }
    QScrollBar* vScroll() const { return vScroll_; }
    QScrollBar* hScroll() const { return hScroll_; }
    QMenuBar* menuBar() const { return menuBar_; }
    // The stage menu holds the check; actions that run the stage belong here too.
    QMenu* stageMenu() const { return stageMenu_; }
    QAction* checkAction() const { return checkAction_; }
    bool checkRunning() const { return check_.running(); }
    QProgressDialog* checkProgress() const { return checkProgress_; }
    QString checkFolder() const { return check_.stageFolder(); }  // the temporary stage folder of a running check
    qint64 checkChildProcessId() const { return check_.childProcessId(); }  // the solver's or the trace's
    // The document cell a check marked (line 0 when none).
    int markedLine() const { return markLine_; }
    int markedColumn() const { return markColumn_; }

    // Where "完走チェック" finds the solver; the program's folder unless set.
    void setSolverProgram(const QString& path) { solverProgram_ = path; }
    // Where a trap's answer finds hop4-trace (to see where the hero ends up); the program's folder unless set.
    void setTraceProgram(const QString& path) { traceProgram_ = path; }
    // Where "試す" finds the game; the program's folder unless set.
    void setGameProgram(const QString& path) { gameProgram_ = path; }
    // The blank map "新規" starts from (read only, never written); NewFile.TXT in the program's folder unless set.
    void setTemplateFile(const QString& path) { templateFile_ = path; }
    // The game's data folder, where the hero's pictures are; the program's folder + "/data" unless set.
    void setGameDataFolder(const QString& folder) { gameDataFolder_ = folder; }
    // Where the open and save dialogs start until a file is chosen in them (then in that file's folder);
    // the program's folder unless set.
    void setDialogFolder(const QString& folder) { dialogFolder_ = folder; }
    const QString& dialogFolder() const { return dialogFolder_; }
    TestPlay& testPlay() { return testPlay_; }
    const CellPicturePainter& pictures() const { return pictures_; }
    bool picturesShown() const;  // pictures are drawn in the grid now

signals:
    void checkEnded();  // a check reported its outcome (not after a cancel)
    void playEnded();   // a test play's game has ended (its error, if any, has been shown)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void applyResizeRule();
    void cellDraggedOver(int k);
    void headerEdited(const QString& text);
    void paletteTextEdited(const QString& text);
    void documentEdited();
    void growScrollRanges();
    void scrollBy(int columns, int lines);
    void gridLayoutChanged();
    void updateCaption();
    QString displayName() const;
    QString templatePath() const;
    bool isTemplate(const QString& path) const;
    void adoptFile(const QString& path);
    void startUntitled();
    bool offerLeftoverWork();
    bool mayDropChanges(const QString& question);
    bool busy() const;
    bool finishEdit(ChangeLog changes);
    std::optional<CellRect> targetRect() const;
    bool moveCells(const std::function<bool(const CellRect&, ChangeLog*, std::string*)>& command);
    void selectionDragged(int k);
    std::optional<CellBlock> clipboardBlock() const;
    bool placeBlock(const CellBlock& block, int line, int column);
    void stampAt(int k);
    void updateSelectionShown();
    void fillPalette(int layer);
    bool offerStageFiles(const QString& folder, const QString& why, bool* declined = nullptr);
    bool mayPlay();
    QString showOpenDialog();
    enum class ReadContext { StartUp, NewDocument, Later };
    bool readMap(const QString& path, ReadContext context);
    enum class WriteContext { Button, Closing };
    bool save(WriteContext context);
    bool writeMap(const QString& path, WriteContext context);
    void checkFinished(const CheckOutcome& outcome);
    void closeCheckProgress();
    void showCell(int line, int column);
    void scrollToCentre(int line, int column);
    void updateOverview();
    QColor cellColour(const CellPosition& pos) const;
    void updateRowTints(int row);
    void updatePictures();
    void startPlay(std::optional<GameCell> from, const QVector<int>& replay = {});
    QString mapFolder() const;
    void tell(const QString& text, EditorDialogs::Kind kind);

    EditorDialogs& dialogs_;
    QString programFolder_;
    QString solverProgram_;
    QString traceProgram_;
    Twips twips_;

    MapData doc_;
    EditHistory history_;
    ChangeLog stroke_;
    bool stroking_ = false;
    bool modified_ = false;
    // Set while the document comes from a file whose reading lost content: the notice shown then. Nothing is
    // written while it is set, so that the file is never replaced by what the editor could hold of it.
    QString readOnlyNotice_;

    QString filePath_;
    QString lastChosenName_;  // the open dialog keeps the name it returned last
    int layerNo_ = 1;
    int viewX_ = 1;
    int viewY_ = 1;
    int pointerCell_ = -1;
    int markLine_ = 0;
    int markColumn_ = 0;

    QMenuBar* menuBar_ = nullptr;
    QMenu* stageMenu_ = nullptr;
    QAction* checkAction_ = nullptr;
    QWidget* client_ = nullptr;
    std::array<QPushButton*, 4> layerButtons_{};  // 1..3
    std::array<QPushButton*, 3> fileButtons_{};
    QPushButton* autoButton_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLabel* headerLabel_ = nullptr;
    QPushButton* onButton_ = nullptr;
    QLineEdit* paletteEdit_ = nullptr;
    QListWidget* paletteList_ = nullptr;
    QGroupBox* frame1_ = nullptr;
    MapGrid* grid_ = nullptr;
    QScrollBar* vScroll_ = nullptr;
    QScrollBar* hScroll_ = nullptr;

    StageCheck check_;
    QProgressDialog* checkProgress_ = nullptr;

    QString gameProgram_;
    QString templateFile_;
    QString gameDataFolder_;
    QString dialogFolder_;
    TestPlay testPlay_;
    CellPicturePainter pictures_;
    StageOverviewWindow* overview_ = nullptr;
    QAction* overviewAction_ = nullptr;
    bool picturesWanted_ = true;
    int lastPointerLine_ = 0;  // the document cell the pointer was over last ("ここから試す" from the menu)
    int lastPointerColumn_ = 0;

    QList<QAction*> regionActions_;  // also offered on the grid's right-click menu
    std::optional<CellRect> selection_;
    std::optional<CellBlock> stamp_;
    bool selecting_ = false;
    int anchorLine_ = 0;
    int anchorColumn_ = 0;
    bool allLayers_ = false;
    bool selectMode_ = false;

    QString autosaveFolder_;
    QTimer* autosaveTimer_ = nullptr;
};

}  // namespace gridpen
