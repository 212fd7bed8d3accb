// The editing window: the three buttons over one rich-text box that shows the command lines,
// coloured by their first word whenever the user clicks, presses Enter or moves up or down a line.
#pragma once
#include <QWidget>
#include <string>
#include <vector>

#include "line_list.h"

class QPushButton;
class QTextEdit;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(M_dvLINE& lines, QWidget* parent = nullptr);

    QTextEdit* Text1 = nullptr;
    // Element 0 is the hidden template; 1 to 3 are "WorkLoad", "WorkSave" and "FileSave".
    std::vector<QPushButton*> Command1;

    void FrSet();    // the box from the list, without colours
    void FrGet();    // the list from the box
    void FrSet2();   // the box from the list, coloured, caret and selection kept
    void FrSync();   // FrGet, then FrSet2
    void Command1_Click(int index);

    // The box's text with every line ended by CR LF, as the line list sees it.
    std::string BoxText() const;

    // Whether the box holds lines that FileSave has not written (since the start or the last FileSave).
    bool HasUnsavedLines() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void Form_Resize();
    bool FileSave();  // false when the file could not be written (the user has been told)
    void refill(bool coloured);

    M_dvLINE& dv_;
    bool framed_ = false;
    // The box's lines as they were last shown from the file or written to it.
    std::vector<std::string> savedLines_;
};
