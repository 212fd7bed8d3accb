// The editing window: layer buttons, file buttons, "on" and "オート", the header text, the palette, the grid over
// the current layer and the two scroll bars that move it over the document; above them a menu bar with every
// action and its shortcut (new, save as, zoom, the stage check, ...). The window's inner area, where the stated
// controls keep their places, is the part below the menu bar.
#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "cell_picture_painter.h"
#include "edit_history.h"
#include "editor_dialogs.h"
#include "map_data.h"
#include "stage_check.h"
#include "test_play.h"
#include "twips.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QProgressDialog;
class QPushButton;
class QScrollBar;

namespace gridpen {

class MapGrid;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds NewFile.TXT and hop4-solve and is where the open dialog starts.
    Form1(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);
    ~Form1() override;

    // The window's load: the open dialog, the first read, the terrain layer shown.
    void start();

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
    void zoomIn();
    void zoomOut();
    void checkStage();  // "完走チェック": runs hop4-solve on the document as it is
    void cancelCheck();
    void playStage();                          // "試す": hop4 on the document as it is, from the start
    void playStageFrom(int line, int column);  // "ここから試す": from that terrain cell of the document
    void playStageHere();                      // "ここから試す" from the cell under the pointer
    // The stage's pictures in the grid, the letters over them, the other layers faintly (view menu toggles).
    void setPicturesShown(bool on);
    void setLettersShown(bool on);
    void setOtherLayersShown(bool on);

    // What the window holds, for the program's tests.
    const MapData& document() const { return doc_; }
    MapData& document() { return doc_; }
    const QString& filePath() const { return filePath_; }  // empty while the document is untitled
    bool isReadOnly() const { return !readOnlyNotice_.isEmpty(); }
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
    // The document cell a check marked (line 0 when none).
    int markedLine() const { return markLine_; }
    int markedColumn() const { return markColumn_; }

    // Where "完走チェック" finds the solver; the program's folder unless set.
    void setSolverProgram(const QString& path) { solverProgram_ = path; }
    // Where "試す" finds the game; the program's folder unless set.
    void setGameProgram(const QString& path) { gameProgram_ = path; }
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
    bool mayDropChanges(const QString& question);
    QString showOpenDialog();
    enum class ReadContext { StartUp, NewDocument, Later };
    bool readMap(const QString& path, ReadContext context);
    enum class WriteContext { Button, Closing };
    bool save(WriteContext context);
    bool writeMap(const QString& path, WriteContext context);
    void checkFinished(const CheckOutcome& outcome);
    void showCell(int line, int column);
    void updatePictures();
    void startPlay(std::optional<GameCell> from);
    QString mapFolder() const;
    void tell(const QString& text, EditorDialogs::Kind kind);

    EditorDialogs& dialogs_;
    QString programFolder_;
    QString solverProgram_;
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
    QString paintText_;  // the caption's report of the last painted cell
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
    TestPlay testPlay_;
    CellPicturePainter pictures_;
    bool picturesWanted_ = true;
    int lastPointerLine_ = 0;  // the document cell the pointer was over last ("ここから試す" from the menu)
    int lastPointerColumn_ = 0;
};

}  // namespace gridpen
