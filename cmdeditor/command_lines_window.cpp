#include "command_lines_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>

#include "command_lines_window_layout.h"
#include "japanese_font.h"
#include "line_colour.h"
#include "line_text.h"
#include "sjis.h"
#include "utf8.h"

namespace {

// A carriage return inside a line cannot stand in the box as it is (the box would break the line
// there), so it is shown as its control picture and turned back on the way out. A line feed cannot
// come from the file at all; should one reach the box it is shown the same way and stays a picture.
constexpr char16_t kCrPicture = u'\u240D';
constexpr char16_t kLfPicture = u'\u240A';

QString toBox(const std::string& line) {
    QString text = QString::fromStdString(line);
    text.replace(QChar(u'\r'), QChar(kCrPicture));
    text.replace(QChar(u'\n'), QChar(kLfPicture));
    return text;
}

// A byte of the file that is not Shift-JIS is held in the line as its reserved character (sjis.h). The box
// shows it as U+FFFD, as ever, and carries the reserved character in that U+FFFD's format, so the byte goes
// back into the line when the box is read.
constexpr int kKeptByte = QTextFormat::UserProperty + 1;

void insertShown(QTextCursor& cursor, const std::string& text, const QTextCharFormat& format) {
    const std::u32string wide = utf8::toU32(text);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= wide.size(); ++i) {
        if (i < wide.size() && !sjis::isRawByte(wide[i])) continue;
        if (i > start) {
            const std::u32string_view plain = std::u32string_view(wide).substr(start, i - start);
            cursor.insertText(toBox(utf8::fromU32(plain)), format);
        }
        if (i < wide.size()) {
            QTextCharFormat kept = format;
            kept.setProperty(kKeptByte, static_cast<int>(wide[i]));
            cursor.insertText(QString(QChar(0xFFFD)), kept);
        }
        start = i + 1;
    }
}

// The text of a block with every U+FFFD that stands for a kept byte turned back into its reserved character.
QString blockText(const QTextBlock& block) {
    QString text;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        QString piece = fragment.text();
        const QVariant kept = fragment.charFormat().property(kKeptByte);
        if (kept.isValid()) {
            const char32_t reserved = static_cast<char32_t>(kept.toInt());
            piece.replace(QChar(0xFFFD), QString::fromUcs4(&reserved, 1));
        }
        text += piece;
    }
    return text;
}

// The key codes the box reacts to: 13 Enter (either Enter key), 38 arrow up, 40 arrow down.
int windowsKeyCode(int qtKey) {
    switch (qtKey) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return 13;
        case Qt::Key_Up: return 38;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

QTextCharFormat inColour(const Rgb& c) {
    QTextCharFormat format;
    format.setForeground(QColor(c.r, c.g, c.b));
    return format;
}

int twipsToPx(double twips, double dpi) { return static_cast<int>(std::lround(TwipsToPixels(twips, dpi))); }

}  // namespace

CommandLinesWindow::CommandLinesWindow(MenuCommandLines& lines, QWidget* parent) : QWidget(parent), dv_(lines) {
    buildControls();
}

void CommandLinesWindow::buildControls() {
    const std::array<std::pair<const char*, void (CommandLinesWindow::*)()>, 3> actions{{
        {"WorkLoad", &CommandLinesWindow::showLines},
        {"WorkSave", &CommandLinesWindow::takeLinesFromBox},
        {"FileSave", &CommandLinesWindow::saveFromButton},
    }};
    for (size_t i = 0; i < actions.size(); ++i) {
        auto* button = new QPushButton(QString::fromLatin1(actions[i].first), this);
        button->setFocusPolicy(Qt::NoFocus);  // the caret stays in the box
        connect(button, &QPushButton::clicked, this, actions[i].second);
        button->show();
        buttons[i] = button;
    }

    box = new QTextEdit(this);
    box->setAcceptRichText(false);            // pasted text comes in plain, to be coloured like typed text
    box->setLineWrapMode(QTextEdit::NoWrap);  // one command per line, as the launcher reads them
    box->setTabChangesFocus(false);
    QFont font(QString::fromStdString(JapaneseGothicFamily()), 9);
    font.setStyleHint(QFont::SansSerif);
    box->document()->setDefaultFont(font);
    // The colours of the lines are chosen for a white page.
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    box->setPalette(palette);
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);

    setWindowTitle(QString());
    double dpi = logicalDpiX();
    resize(twipsToPx(4680, dpi), twipsToPx(3270, dpi));
    setMinimumSize(twipsToPx(600, dpi) + 1, twipsToPx(1000, dpi) + 1);
    showLines();
    savedLines_ = SplitLines(boxText());
    box->setFocus();
}

std::string CommandLinesWindow::boxText() const {
    std::string text;
    for (QTextBlock block = box->document()->begin(); block.isValid(); block = block.next()) {
        QString line = blockText(block);
        line.replace(QChar(kCrPicture), QChar(u'\r'));
        // A soft break (Shift+Enter) looks like the end of a line, so it is one.
        line.replace(QChar(QChar::LineSeparator), QStringLiteral("\r\n"));
        text += line.toStdString();
        if (block.next().isValid()) text += "\r\n";
    }
    return text;
}

void CommandLinesWindow::refill(bool coloured) {
    QTextDocument* doc = box->document();
    // Refilling is not an edit the user would want to undo; typing after it is.
    doc->setUndoRedoEnabled(false);
    doc->clear();
    QTextCursor cursor(doc);
    cursor.beginEditBlock();
    const QTextCharFormat plain = inColour(line_colour::Black);
    const QString lineBreak{QChar(QChar::ParagraphSeparator)};
    for (int32_t n = 1; n <= dv_.LineCount; ++n) {
        const std::string& line = dv_.LineList[static_cast<size_t>(n)];
        if (!coloured) {
            insertShown(cursor, line, plain);
            cursor.insertText(lineBreak, plain);
            continue;
        }
        ColouredLine colouredLine = ColourLine(line);
        for (const ColouredPiece& piece : colouredLine.pieces)
            if (!piece.text.empty()) insertShown(cursor, piece.text, inColour(piece.colour));
        cursor.insertText(lineBreak, inColour(colouredLine.lineBreak));
    }
    cursor.endEditBlock();
    doc->setUndoRedoEnabled(true);
}

void CommandLinesWindow::showLines() { refill(false); }

void CommandLinesWindow::takeLinesFromBox() {
    std::vector<std::string> lines = SplitLines(boxText());
    dv_.LinesClear();
    for (const std::string& line : lines) dv_.LinesAdd(line);
}

void CommandLinesWindow::showLinesColoured() {
    QTextCursor before = box->textCursor();
    int anchor = before.anchor();
    int position = before.position();
    int vertical = box->verticalScrollBar()->value();
    int horizontal = box->horizontalScrollBar()->value();

    refill(true);

    QTextCursor after(box->document());
    int end = after.document()->characterCount() - 1;
    after.setPosition(std::min(anchor, end));
    after.setPosition(std::min(position, end), QTextCursor::KeepAnchor);
    box->setTextCursor(after);
    box->verticalScrollBar()->setValue(vertical);
    box->horizontalScrollBar()->setValue(horizontal);
}

void CommandLinesWindow::takeLinesAndRecolour() {
    takeLinesFromBox();
    showLinesColoured();
}

// A failed save has been told to the user; the lines stay in the box.
void CommandLinesWindow::saveFromButton() { fileSave(); }

bool CommandLinesWindow::hasUnsavedLines() const { return SplitLines(boxText()) != savedLines_; }

bool CommandLinesWindow::fileSave() {
    takeLinesFromBox();
    const std::vector<std::string> written = SplitLines(boxText());
    std::string why;
    // One read and one atomic replace of the file; the flush to disk may still take a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool saved = dv_.LinesSave(&why);
    QApplication::restoreOverrideCursor();
    if (saved) {
        savedLines_ = written;
        return true;
    }
    QMessageBox::warning(
        this, QStringLiteral("cmdpad"),
        QStringLiteral("ファイルに保存できませんでした。\n\n%1\n\n%2\n\n編集中の行は画面に残っています。")
            .arg(QString::fromStdString(dv_.Ini.P_File), QString::fromStdString(why)));
    return false;
}

// Lines typed but not written with FileSave would be lost with the window: the user decides.
void CommandLinesWindow::closeEvent(QCloseEvent* event) {
    if (!hasUnsavedLines()) {
        event->accept();
        return;
    }
    QMessageBox question(QMessageBox::Question, QStringLiteral("cmdpad"),
                         QStringLiteral("ファイルに保存していない行があります。"), QMessageBox::NoButton, this);
    question.setInformativeText(
        QStringLiteral("閉じる前に保存しますか？\n\n%1").arg(QString::fromStdString(dv_.Ini.P_File)));
    QPushButton* save = question.addButton(QStringLiteral("保存する"), QMessageBox::AcceptRole);
    QPushButton* drop = question.addButton(QStringLiteral("保存しないで閉じる"), QMessageBox::DestructiveRole);
    QPushButton* cancel = question.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    question.setDefaultButton(save);
    question.setEscapeButton(cancel);
    question.exec();
    if (question.clickedButton() == drop || (question.clickedButton() == save && fileSave())) {
        event->accept();
    } else {
        event->ignore();  // cancelled, or the save failed: the lines stay in the window
    }
}

bool CommandLinesWindow::eventFilter(QObject* watched, QEvent* event) {
    // The lines are taken in and recoloured before the box itself handles the press.
    if (watched == box && event->type() == QEvent::KeyPress) {
        if (windowsKeyCode(static_cast<QKeyEvent*>(event)->key()) != 0) takeLinesAndRecolour();
    } else if (watched == box->viewport() && event->type() == QEvent::MouseButtonPress) {
        takeLinesAndRecolour();
    }
    return QWidget::eventFilter(watched, event);
}

void CommandLinesWindow::placeControls() {
    double dpi = logicalDpiX();
    QSize outer = frameGeometry().size();
    auto layout = layoutCommandLinesWindow(PixelsToTwips(outer.width(), dpi), PixelsToTwips(outer.height(), dpi),
                                           PixelsToTwips(width(), dpi), PixelsToTwips(height(), dpi));
    if (!layout) return;
    // Edges are rounded, not sizes, so the three buttons meet without gaps.
    auto place = [dpi](QWidget* w, const TwipRect& r) {
        int left = twipsToPx(r.left, dpi), top = twipsToPx(r.top, dpi);
        w->setGeometry(left, top, twipsToPx(r.left + r.width, dpi) - left, twipsToPx(r.top + r.height, dpi) - top);
    };
    for (size_t i = 0; i < buttons.size(); ++i) place(buttons[i], layout->buttons[i]);
    place(box, layout->box);
}

void CommandLinesWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

void CommandLinesWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first size is the whole window's, frame included, once the frame is known.
    if (!framed_) {
        framed_ = true;
        QSize frame = frameGeometry().size() - size();
        if (!frame.isEmpty()) resize(size() - frame);
    }
}
