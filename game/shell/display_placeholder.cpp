// STAND-IN until the display files land (they replace this whole file; delete it then).
// No pictures are made and nothing is drawn; PageFlip still shows the back page so a window opens.
#include "form1.h"

namespace hop4 {

struct DisplayParts {};

void DisplayPartsDeleter::operator()(DisplayParts* parts) const { delete parts; }

void Form1::初期設定() {
    Primary = Surface(PageWidth, PageHeight);
    BackBuffer = Surface(PageWidth, PageHeight);
    Display.reset(new DisplayParts);
}

void Form1::ゲーム表示() { PageFlip(); }

void Form1::SheetLoad(SheetName sheet, const std::string& path) { (void)sheet, (void)path; }
void Form1::TextPr(int32_t X, int32_t Y, const std::string& S) { (void)X, (void)Y, (void)S; }
void Form1::TextPr1(int32_t X, int32_t Y, const std::string& S) { (void)X, (void)Y, (void)S; }
void Form1::スタッフロール文字(int32_t 行, const std::string& 文字) { (void)行, (void)文字; }

void Form1::PageFlip() {
    if (!Display) return;
    std::swap(Primary, BackBuffer);
    if (platform.displayOpen()) platform.present(Primary.pixels().data());
}

}  // namespace hop4
