// STAND-IN until the screens and the play log land (they replace this whole file; delete it then).
// Each screen shows nothing and waits for a press as the real one does at its end; the result
// screen does the coin bookkeeping so totals stay right.
#include "form1.h"

namespace hop4 {

namespace {
void waitForPress(Form1& form) {
    int64_t last = 0;
    form.KeyHit = vb::False;
    while (!form.KeyHit) form.WaitFrame(last);
    form.KeyHit = vb::False;
}
}  // namespace

void Form1::タイトル画面() { waitForPress(*this); }
void Form1::クリア画面() { waitForPress(*this); }
void Form1::ステージOP(const std::string& ステージ名) {
    (void)ステージ名;
    waitForPress(*this);
}
void Form1::ステージ結果(const std::string& ステージ名) {
    プレイ履歴記憶(ステージ名, StageCoins);
    waitForPress(*this);
    TotalCoins += StageCoins;
    StageCoins = 0;
}
void Form1::プレイ履歴記憶(const std::string& ステージ名, int32_t ステージコイン) {
    (void)ステージ名, (void)ステージコイン;
}

}  // namespace hop4
