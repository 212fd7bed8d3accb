// The preview is the launcher's picture screen: for the same menu at the same size, menupen's preview and the
// picture menu kel6 shows are the same pixels (pictures, a highlight picture, the frame round an item without
// one, labels, a missing picture, the menu's own grid).
#include <gtest/gtest.h>

#include <QImage>

#include "menu_preview.h"
#include "picture_grid.h"
#include "picture_screen.h"
#include "screen_fixture.h"

namespace {

class PreviewMatchesLauncher : public ScreenTest {
protected:
    // The picture menu as kel6 shows it with item 1 highlighted, and the preview of the same menu at that size.
    void expectSamePixels(const std::vector<std::string>& lines) {
        auto menu = loadMenu(lines);
        PictureScreen screen(services);
        QImage shown;
        // A screen of 4:3, as the preview shows every picture menu.
        runScreen(screen, *menu,
                  {[&] {
                       screen.showNormal();
                       screen.resize(800, 600);
                   },
                   [&] {
                       shown = screen.grab().toImage().convertToFormat(QImage::Format_RGB32);
                       screen.close();
                   }});
        ASSERT_FALSE(shown.isNull());

        MenuPreview preview;
        preview.resize(shown.size());
        preview.showMenu(*menu, 1, {});
        const QImage previewed = preview.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(previewed.size(), shown.size());
        int differing = 0;
        QPoint first(-1, -1);
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == previewed.pixel(x, y)) continue;
                if (differing++ == 0) first = QPoint(x, y);
            }
        }
        EXPECT_EQ(differing, 0) << "first at " << first.x() << "," << first.y() << " of " << shown.width() << " x "
                                << shown.height() << ": " << std::hex << shown.pixel(first) << " shown, "
                                << previewed.pixel(first) << " in the preview";
        if (differing != 0) {
            shown.save(QString::fromStdString(dir.file("shown.png")));
            previewed.save(QString::fromStdString(dir.file("previewed.png")));
        }
    }
};

TEST_F(PreviewMatchesLauncher, PicturesHighlightAndFrame) {
    writePicture(dir.file("a.png"), QColor(20, 120, 200));
    writePicture(dir.file("b.png"), QColor(200, 30, 30));
    writePicture(dir.file("b-on.png"), QColor(250, 230, 30));
    const std::vector<TestItem> items = {{"あ", "*a", dir.file("a.png"), ""},
                                         {"い", "*b", dir.file("b.png"), dir.file("b-on.png")},
                                         {"う", "*c", dir.file("missing.png"), ""},
                                         {"え", "stop", "", ""}};
    expectSamePixels(menuLines("Fz", 0, 3, 2, items, 4));
    expectSamePixels(withKeys(menuLines("Fz", 0, 2, 2, items, 4), {"Labels=1", "PictureGrid=1", "Frame=#00C000"}));
}

}  // namespace
