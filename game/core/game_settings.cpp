// The six settings of section 設定 in hop4.ini: read once at start-up and written straight back, so the
// file always lists every key with the value in use.
#include "form1.h"

namespace hop4 {

void Form1::パラメータ読込() {
    DTini.Pr_IniLabel = "設定";
    try {
        MoveSpeed = DTini.Get_iniLONG("移動速度", 8);
        JumpPower = DTini.Get_iniLONG("ジャンプ力", 18);
        FramePeriod = DTini.Get_iniLONG("動作レート", 50);
        MidiPort = DTini.Get_iniLONG("MIDI再生ポート", -1);
        InfoShow = DTini.Get_iniBOOL("情報表示", vb::False);
        SpecialKeys = DTini.Get_iniBOOL("特殊キー処理", vb::True);
    } catch (const SettingsValueError& e) {
        throw GameError(std::string("設定ファイルの値を読めません: ") + e.what());
    }
    // A folder that cannot be written leaves the file as it was; the game runs with the values read.
    DTini.Set_iniLONG("移動速度", MoveSpeed);
    DTini.Set_iniLONG("ジャンプ力", JumpPower);
    DTini.Set_iniLONG("動作レート", FramePeriod);
    DTini.Set_iniLONG("MIDI再生ポート", MidiPort);
    DTini.Set_iniBOOL("情報表示", InfoShow);
    DTini.Set_iniBOOL("特殊キー処理", SpecialKeys);
}

}  // namespace hop4
