// The editing window: layer buttons, file buttons, "on" and "オート", the header text, the palette,
// the grid over the current layer and the two scroll bars that move it over the document.
#pragma once
#include <QString>
#include <QWidget>
#include <array>

#include "edit_history.h"
#include "editor_dialogs.h"
#include "map_data.h"
#include "twips.h"

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QScrollBar;

namespace gridpen {

class MapGrid;

class Form1 : public QWidget {
    Q_OBJECT
public:
    // `programFolder` holds NewFile.TXT and is where the open dialog starts.
    Form1(EditorDialogs& dialogs, const QString& programFolder, QWidget* parent = nullptr);

    // The window's load: the open dialog, the first read, the terrain layer shown.
    void start();

    // Redraws the grid and the header text from the document.
    void 表示更新();
    // Sets the scroll ranges from the document.
    void 表示初期();

    void selectLayer(int n);   // the layer buttons
    void openFile();           // "開く"
    void reloadFile();         // "再読込"
    bool overwriteFile();      // "上書"; false when the file could not be written (the user was told)
    void copyTerrainWalls();   // "on"
    void autoFill();           // "オート"
    bool undo();
    bool redo();

    // What the window holds, for the program's tests.
    const MapData& document() const { return doc_; }
    MapData& document() { return doc_; }
    const QString& filePath() const { return filePath_; }
    int layerNo() const { return layerNo_; }
    int viewX() const { return viewX_; }
    int viewY() const { return viewY_; }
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
    MapGrid* grid() const { return grid_; }
    QScrollBar* vScroll() const { return vScroll_; }
    QScrollBar* hScroll() const { return hScroll_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void applyResizeRule();
    void cellDraggedOver(int k);
    void headerEdited(const QString& text);
    void paletteTextEdited(const QString& text);
    QString showOpenDialog();
    enum class ReadContext { StartUp, Later };
    void readMap(ReadContext context);
    enum class WriteContext { Button, Closing };
    bool writeMap(WriteContext context);
    void tell(const QString& text, EditorDialogs::Kind kind);

    EditorDialogs& dialogs_;
    QString programFolder_;
    Twips twips_;

    MapData doc_;
    EditHistory history_;
    ChangeLog stroke_;
    bool stroking_ = false;

    QString filePath_;
    QString lastChosenName_;  // the open dialog keeps the name it returned last
    int layerNo_ = 1;
    int viewX_ = 1;
    int viewY_ = 1;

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
};

}  // namespace gridpen
