// The editing window: the three buttons over one rich-text box that shows the command lines,
// coloured by their first word whenever the user clicks, presses Enter or moves up or down a line.
#pragma once
#include <QWidget>
#include <array>
#include <string>
#include <vector>

#include "line_list.h"

class QPushButton;
class QTextEdit;

class CommandLinesWindow : public QWidget {
    Q_OBJECT
public:
    explicit CommandLinesWindow(MenuCommandLines& lines, QWidget* parent = nullptr);

    QTextEdit* box = nullptr;
    // "WorkLoad" (showLines), "WorkSave" (takeLinesFromBox) and "FileSave" (fileSave), left to right.
    std::array<QPushButton*, 3> buttons{};

    void showLines();             // the box from the list, without colours
    void takeLinesFromBox();      // the list from the box
    void showLinesColoured();     // the box from the list, coloured, caret and selection kept
    void takeLinesAndRecolour();  // takeLinesFromBox, then showLinesColoured
    // takeLinesFromBox, then the lines into the file; false when it could not be written (the user has been told).
    bool fileSave();

    // The box's text with every line ended by CR LF, as the line list sees it.
    std::string boxText() const;

    // Whether the box holds lines that FileSave has not written (since the start or the last FileSave).
    bool hasUnsavedLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void placeControls();
    void refill(bool coloured);
    void saveFromButton();

    MenuCommandLines& dv_;
    bool framed_ = false;
    // The box's lines as they were last shown from the file or written to it.
    std::vector<std::string> savedLines_;
};
