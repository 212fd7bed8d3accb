// The six settings of section 設定 in hop4.ini: read once at start-up and written straight back, so the
// file always lists every key with the value in use.
#include <iostream>

#include "atomic_file.h"
#include "form1.h"
#include "user_folders.h"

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
    // A folder that cannot be written leaves the file as it was; the game runs with the values read and
    // says on stderr which file it could not write.
    std::string why;
    bool saved = user_folders::makeFolder(user_folders::folderOf(DTini.Pr_IniFile), why);
    if (saved) {
        saved &= DTini.Set_iniLONG("移動速度", MoveSpeed);
        saved &= DTini.Set_iniLONG("ジャンプ力", JumpPower);
        saved &= DTini.Set_iniLONG("動作レート", FramePeriod);
        saved &= DTini.Set_iniLONG("MIDI再生ポート", MidiPort);
        saved &= DTini.Set_iniBOOL("情報表示", InfoShow);
        saved &= DTini.Set_iniBOOL("特殊キー処理", SpecialKeys);
        if (!saved) why = DTini.Pr_IniFile + ": " + atomic_file::writeProblem(DTini.Pr_IniFile);
    }
    if (!saved) std::cerr << "hop4: 設定ファイルに書けません: " << why << "\n";
}

}  // namespace hop4
