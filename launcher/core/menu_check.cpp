#include "menu_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <set>
#include <string_view>

#include "checked_read.h"
#include "command_section.h"
#include "command_table.h"
#include "menu_definition.h"
#include "menu_file_image.h"
#include "menu_screen.h"
#include "menu_tree_check.h"
#include "path_lookup.h"
#include "picture_layout.h"
#include "profile_image.h"
#include "settings_file.h"
#include "sjis.h"
#include "sjis_notice.h"
#include "vbtext.h"
#include "virtual_key_table.h"
#include "voice_file.h"

namespace menu_check {

namespace {

std::string quoted(const std::string& text) { return "「" + sjis::shown(text) + "」"; }

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class Checker {
public:
    Checker(const std::string& path, const Lookups& lookups, std::string bytes)
        : path_(path), lookups_(lookups), bytes_(std::move(bytes)), image_(path, bytes_) {
        // Everything is judged on the bytes read once: the file may change (or be a trap) between reads.
        menu_.P_File = path;
        MenuFileImage file(path, bytes_);
        menu_.INI_LoadFrom(file);
        findGap();
        findOwners();
    }

    Report run() {
        // An empty file is what a failed conversion leaves: the launcher would show six empty items.
        if (bytes_.empty()) {
            add("1行目", "ファイルが空です。設定も項目もコマンドもありません");
            Report report;
            report.readable = true;
            report.problems = std::move(problems_);
            return report;
        }
        encoding();
        settings();
        gap();
        items();
        lines();
        Report report;
        report.readable = true;
        report.problems = std::move(problems_);
        report.opened = std::move(opened_);
        return report;
    }

private:
    // A problem is one line of output: a carriage return or line feed of the file (a lone CR stays inside its
    // line) shows as its control picture, as cmdpad shows it.
    // `item` (1-based) names the item the problem is about at the front of the message, so the person who
    // set the menu up knows which one to mend whatever the key.
    void add(std::string key, std::string message, int32_t item = 0) {
        if (item > 0) message = itemName(item) + ": " + message;
        problems_.push_back({oneLine(std::move(key)), oneLine(std::move(message))});
    }
    // 「項目2『つぎ』」, or 「項目2」 for an item without text.
    std::string itemName(int32_t n) const {
        const std::string text = menu_.F_GetPar_Text(n);
        return "項目" + std::to_string(n) + (text.empty() ? "" : "『" + text + "』");
    }
    static std::string oneLine(std::string text) {
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"\r", "\u240D"}, {"\n", "\u240A"}}) {
            for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + 3)) {
                text.replace(at, 1, to);
            }
        }
        return text;
    }

    // The key as the file spells it; the usual spelling where the file does not hold it (a default is used).
    std::string keyName(const char* section, const std::string& key) const {
        std::string spelt = image_.keySpelling(section, key);
        return spelt.empty() ? key : spelt;
    }
    std::string itemKey(int32_t n, const char* field) const {
        return keyName("HM1.4", std::to_string(n) + "_" + field);
    }
    static std::string lineNumberKey(std::size_t index) {
        return command_section::lineKey(static_cast<int32_t>(index + 1));
    }
    std::string lineKey(std::size_t index) const { return keyName(command_section::kName, lineNumberKey(index)); }
    // Whether the file has a key for line `index` (0-based).
    bool holdsLine(std::size_t index) const {
        return !image_.keySpelling(command_section::kName, lineNumberKey(index)).empty();
    }

    // The list of command lines ends at the first number without a key: the lines after such a gap are never
    // read. gapAt_ is that number's line index, gapEnd_ the index of the next line the file holds.
    void findGap() {
        const auto& lines = menu_.commandLines();
        if (lines.empty() || lines.back() != kListEnd) return;
        const std::size_t last = lines.size() - 1;
        if (holdsLine(last)) return;  // a written code_end
        for (std::size_t i = last + 1; i < static_cast<std::size_t>(MenuDefinition::kMaxLines); ++i) {
            if (!holdsLine(i)) continue;
            if (!gapAt_) gapAt_ = last;
            gapEnd_ = gapEnd_ ? gapEnd_ : i;
            ++linesAfterGap_;
        }
    }

    // The item whose block runs each line (the first such item), 0 for lines no item's block reaches.
    void findOwners() {
        const auto& lines = menu_.commandLines();
        owner_.assign(lines.size(), 0);
        for (int32_t n = 1; n <= menu_.itemCount(); ++n) {
            const std::string word = menu_.F_GetPar_Command(n);
            if (word.empty() || word == "stop" || word == "end") continue;
            for (std::size_t j = firstLineEqualTo(word) + 1; j < lines.size(); ++j) {
                if (owner_[j] == 0) owner_[j] = n;
                std::string co, p1, p2;
                MenuDefinition::分解(lines[j], co, p1, p2);
                if (!command_table::continuesBlock(co)) break;
            }
        }
    }
    int32_t ownerOf(std::size_t index) const { return index < owner_.size() ? owner_[index] : 0; }
    // The key a problem with line `index` belongs on when it is about the item rather than the line.
    std::string ownerKey(std::size_t index) const {
        const int32_t n = ownerOf(index);
        return n > 0 ? itemKey(n, "DVC") : lineKey(index);
    }

    void gap() {
        if (!gapAt_) return;
        add(lineKey(*gapAt_), "コマンドの行の番号 " + lineKey(*gapAt_) +
                                  " が抜けています。ランチャーは番号の続くところまでしか読まな"
                                  "いので、" +
                                  lineKey(*gapEnd_) + " から後の " + std::to_string(linesAfterGap_) +
                                  " 行は読まれず、動きません。番号を 1 から続けて付け直してください");
    }

    // The number of the line after the gap that holds `word`, or "" when none does.
    std::string lineBeyondGap(const std::string& word) const {
        if (!gapAt_) return "";
        for (std::size_t i = *gapEnd_; i < static_cast<std::size_t>(MenuDefinition::kMaxLines); ++i) {
            if (!holdsLine(i)) continue;
            const std::string value = image_.read(command_section::kName, lineNumberKey(i), "");
            if (MenuDefinition::heldLine(value) == word) return lineKey(i);
        }
        return "";
    }

    void encoding() {
        const bool utf8 = sjis::findUnreadable(bytes_).looksUtf8;
        // The mark is read past, but iconv refuses it: the command given drops it first.
        if (sjis::startsWithByteOrderMark(bytes_)) {
            if (utf8) {
                add("1行目",
                    "ファイルが BOM 付きの UTF-8 で保存されています。日本語が化けるので Shift-JIS (CP932) に"
                    "変換してください: " +
                        sjis::conversionCommand(path_, "new.ini", true));
                return;
            }
            add("1行目", "ファイルの先頭に UTF-8 の BOM（EF BB BF）があります。消してください: tail -c +4 \"" + path_ +
                             "\" > new.ini");
        }
        std::vector<std::size_t> bad;
        for (std::size_t i = 0; i < image_.lineCount(); ++i) {
            if (sjis::firstUnreadableByte(image_.lineBytes(i)) != std::string_view::npos) bad.push_back(i);
        }
        if (bad.empty()) return;
        auto where = [this](std::size_t i) {
            std::string key = image_.keyOnLine(i);
            return key.empty() ? std::to_string(i + 1) + "行目" : key;
        };
        // A whole file in UTF-8 is one mistake, not one per line.
        if (utf8) {
            add(where(bad.front()),
                "ファイルが UTF-8 で保存されています。日本語が化けるので Shift-JIS (CP932) で保存してください: " +
                    sjis::conversionCommand(path_, "new.ini", false));
            return;
        }
        for (std::size_t i : bad) add(where(i), "Shift-JIS でないバイトがあります（画面では � と出ます）");
    }

    void settings() {
        MenuFileImage file(path_, bytes_);
        file.Pr_IniLabel = "Kel6";
        for (const auto& [key, fallback] : std::initializer_list<std::pair<const char*, int32_t>>{
                 {"Interval1", 2000}, {"Kel_Gc_Max", 6}, {"Kel_Gc_X", 3}, {"Kel_Gc_Y", 2}, {"Speak", 0}}) {
            try {
                file.Get_iniLONG(key, fallback);
            } catch (const SettingsValueError&) {
                add(keyName("Kel6", key), quoted(file.Get_iniSTR(key, "")) + "は数として大きすぎます。代わりに " +
                                              std::to_string(fallback) + " が使われます");
            }
        }

        const std::string& gtype = menu_.Kel_GType;
        if (!gtype.empty() && gtype != "Fz" && gtype != "Gx" && gtype != "Gy") {
            add(keyName("Kel6", "GType"), quoted(gtype) +
                                              "という画面はありません（Fz: 絵、Gx: 文字、Gy: 大きな文字。大文字と"
                                              "小文字は区別されます）。絵のメニューが出ます");
        }

        if (menu_.itemCount() <= 0) {
            add(keyName("Kel6", "Kel_Gc_Max"), "項目がひとつもありません。メニューには選べるものがありません");
            return;
        }
        const MenuScreenKind kind = screenKindFor(gtype);
        if (kind == MenuScreenKind::Pictures) {
            const PictureLayout layout = pictureLayoutOf(menu_);
            if (menu_.Kel_PictureGrid != 0 && layout == PictureLayout{} &&
                !(menu_.Kel_Gc_X == 3 && menu_.Kel_Gc_Y == 2)) {
                add(keyName("Kel6", "PictureGrid"),
                    "絵の並び " + std::to_string(menu_.Kel_Gc_X) + " × " + std::to_string(menu_.Kel_Gc_Y) +
                        " は使えません（1 から 6 マスまで）。3 × 2 で出ます。Kel_Gc_X と Kel_Gc_Y を直してください");
            }
            if (menu_.itemCount() > layout.cells()) {
                add(keyName("Kel6", "Kel_Gc_Max"),
                    "項目が " + std::to_string(menu_.itemCount()) + " 個ありますが、絵のメニューに出るのは " +
                        std::to_string(layout.cells()) + " 個までです。" + std::to_string(layout.cells() + 1) +
                        " 個目からは出ず、選べません");
            }
            return;
        }
        // The text menus lay a grid of no columns or no rows out as one.
        const int64_t columns = std::max(menu_.Kel_Gc_X, 1);
        const int64_t rows = std::max(menu_.Kel_Gc_Y, 1);
        cellSize(kind, columns, rows);
        if (menu_.itemCount() > columns * rows) {
            add(keyName("Kel6", "Kel_Gc_Max"),
                "項目が " + std::to_string(menu_.itemCount()) + " 個ありますが、文字のメニューのマスは " +
                    std::to_string(columns) + " × " + std::to_string(rows) + " = " + std::to_string(columns * rows) +
                    " 個です。はみ出た項目は出ず、選べません");
        }
    }

    // A cell must hold at least a character: on a screen of 1920 x 1080, 16 pixels each way. The grid of the text
    // menu fills the lower two thirds of the screen, that of the large text menu its right third.
    void cellSize(MenuScreenKind kind, int64_t columns, int64_t rows) {
        constexpr int64_t kSmallestCell = 16;
        const bool large = kind == MenuScreenKind::LargeText;
        const int64_t gridWidth = large ? 640 : 1920;
        const int64_t gridHeight = large ? 1080 : 720;
        const auto tooSmall = [&](const char* key, int64_t count, int64_t length, const char* unit, const char* way) {
            if (length / count >= kSmallestCell) return;
            add(keyName("Kel6", key), std::to_string(count) + " " + unit + "ではマスが小さすぎて文字が見えません（" +
                                          "1920 × 1080 の画面で" + way + " " + std::to_string(length / count) +
                                          " ピクセル。" + std::to_string(length / kSmallestCell) + " " + unit +
                                          "まで）");
        };
        tooSmall("Kel_Gc_X", columns, gridWidth, "列", "幅");
        tooSmall("Kel_Gc_Y", rows, gridHeight, "行", "高さ");
    }

    std::size_t firstLineEqualTo(const std::string& text) const {
        const auto& lines = menu_.commandLines();
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
    }

    void items() {
        for (int32_t n = 1; n <= menu_.itemCount(); ++n) {
            std::string bmp, bmpSet, word;
            menu_.Get_Par(n, bmp, bmpSet, word);
            for (const auto& [field, picture] : {std::pair<const char*, const std::string&>{"Bmp", bmp},
                                                 std::pair<const char*, const std::string&>{"BmpSet", bmpSet}}) {
                if (!picture.empty() && !lookups_.pictureReadable(picture, path_)) {
                    add(itemKey(n, field),
                        "絵" + quoted(picture) + "が見つからないか、読めない形式です。menupen で絵を選び直してください",
                        n);
                }
            }
            voice(n);
            if (word.empty() || word == "stop" || word == "end") continue;
            if (const std::size_t at = firstLineEqualTo(word); at < menu_.commandLines().size()) {
                runsSomething(n, at);
                continue;
            }
            const std::string lowered = vb::LCase(word);
            if (lowered != word && firstLineEqualTo(lowered) < menu_.commandLines().size()) {
                add(itemKey(n, "DVC"),
                    "ラベル" + quoted(word) +
                        "に大文字があります。コマンドの行（[DVC]）は小文字で読まれるので見つかりません。小文字で書い"
                        "てください",
                    n);
            } else if (const std::string beyond = lineBeyondGap(word); !beyond.empty()) {
                add(itemKey(n, "DVC"),
                    "選んだときに動く行（ラベル" + quoted(word) + "、" + beyond + "）は、番号 " + lineKey(*gapAt_) +
                        " が抜けているので読まれません。選んでも何も起きません。番号を 1 から続けて付け直してください",
                    n);
            } else {
                add(itemKey(n, "DVC"),
                    "選んだときに動くコマンドの行がありません（ラベル" + quoted(word) +
                        "の行がコマンドの行 [DVC] にない）。選んでも何も起きません。menupen でこの項目の動作を選び"
                        "直すか、[DVC] にその行を書いてください",
                    n);
            }
        }
    }

    // A recording that cannot be played: the item's text is spoken in its place.
    void voice(int32_t n) {
        const std::string& voice = menu_.items()[static_cast<std::size_t>(n - 1)].Voice;
        if (voice.empty() || voiceFileReadable(voiceFilePath(voice, path_))) return;
        add(itemKey(n, "Voice"),
            "声のファイル" + quoted(voice) +
                "が見つからないか、WAV ファイルではありません。代わりに文字が読み上げられます。menupen の「声」で"
                "選び直してください",
            n);
    }

    // Whether a line with this word does anything when it runs: a command, "return" aside.
    static bool doesSomething(std::string_view word) {
        const command_table::Command* command = command_table::find(word);
        return command != nullptr && command->effect != command_table::Effect::EndBlock;
    }

    // Item n's label stands at line `label`: a block whose first line does nothing makes the item do nothing.
    void runsSomething(int32_t n, std::size_t label) {
        const auto& lines = menu_.commandLines();
        const std::size_t first = label + 1;
        if (first < lines.size()) {
            std::string co, p1, p2;
            MenuDefinition::分解(lines[first], co, p1, p2);
            const bool isLabelToo = !lines[first].empty() && lines[first][0] == '*';
            if (!isLabelToo && doesSomething(co)) return;
        }
        add(itemKey(n, "DVC"),
            "選んでも何も起きません。ラベル" + quoted(lines[label]) + "（" + lineKey(label) +
                "）のすぐ後に動くコマンドがありません。menupen でこの項目の動作を選ぶか、ラベルの行の後にコマンドを書"
                "いてください",
            n);
    }

    void lines() {
        const auto& lines = menu_.commandLines();
        std::set<std::string> named;
        for (int32_t n = 1; n <= menu_.itemCount(); ++n) named.insert(menu_.F_GetPar_Command(n));
        std::vector<bool> isLabel(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            isLabel[i] = named.count(lines[i]) != 0 || (!lines[i].empty() && lines[i][0] == '*');
        }

        std::vector<bool> reached(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!isLabel[i]) continue;
            const std::size_t first = firstLineEqualTo(lines[i]);
            if (first < i) {
                add(lineKey(i),
                    "ラベル" + quoted(lines[i]) + "は " + lineKey(first) +
                        " にもあります。そちらのブロックだけが動きます。どちらかのラベルを別の名前にしてください");
                continue;
            }
            for (std::size_t j = i + 1; j < lines.size() && !reached[j]; ++j) {
                reached[j] = true;
                if (!command(j, isLabel[j])) break;
            }
        }
    }

    // Judges line `index` as the interpreter would run it; false where the block ends there.
    bool command(std::size_t index, bool isLabel) {
        const std::string& line = menu_.commandLines()[index];
        std::string co, p1, p2;
        MenuDefinition::分解(line, co, p1, p2);
        const std::string key = lineKey(index);
        const int32_t item = ownerOf(index);
        const auto add = [&](const std::string& k, const std::string& message) { this->add(k, message, item); };
        const command_table::Command* command = command_table::find(co);
        const auto is = [command](command_table::Effect effect) { return command && command->effect == effect; };

        using command_table::Effect;
        if (is(Effect::StartProgram) || is(Effect::StartProgramAndWait)) {
            if (p1.empty()) {
                add(key, co + " のあとに起動するプログラムが書かれていません");
            } else if (const std::string why = lookups_.programProblem ? lookups_.programProblem(p1 + " " + p2) : "";
                       !why.empty()) {
                add(key, "プログラム" + quoted(p1) + "は起動できません: " + why);
            } else if (!lookups_.programFound(p1 + " " + p2)) {
                add(key, "プログラム" + quoted(p1) +
                             "が見つかりません（kel6 のフォルダと PATH で探します）。名前を確かめるか、プログラムを"
                             "入れてください");
            } else if (lookups_.openedMenu) {
                openedMenu(index, lookups_.openedMenu(p1 + " " + p2, is(Effect::StartProgramAndWait)));
            }
            const std::string lost = MenuDefinition::分解の残り(line);
            if (!lost.empty()) {
                add(key, quoted(lost) +
                             "はプログラムに渡りません。渡るのはパラメータ 2 つまでです（空白を含むパラメータは \" "
                             "で囲みます）");
            }
        } else if (is(Effect::SendKey)) {
            const auto code = vk::codeOfKeyParameter(p1);
            if (p1.empty()) {
                add(key, "key のあとに送るキーが書かれていません");
            } else if (!code || vk::keysymFor(*code) == 0) {
                add(key, "key " + quoted(p1) +
                             "の最初の文字に当たるキーがありません（文字を送るには keyasc とキーの"
                             "コード）");
            }
        } else if (is(Effect::SendKeyCode)) {
            const auto code = vk::codeOfKeyascParameter(p1);
            if (!code || vk::keysymFor(*code) == 0) {
                add(key, "keyasc " + quoted(p1) +
                             "はキーのコードではありません（キーのある 0〜255 のコード。たとえば A は 65）");
            }
        } else if (is(Effect::OpenMenu) || is(Effect::OpenStackedMenu) || is(Effect::SetMenuFile)) {
            if (p1.empty()) {
                add(key, co + " のあとにメニューファイルが書かれていません");
            } else {
                openedMenu(index, path_lookup::resolveIgnoringCase(p1));
            }
        } else if (command == nullptr && !isLabel && line != "code_end") {
            add(key, quoted(co) + "はコマンドでもラベルでもありません。ブロックはここで終わります");
            return false;
        }
        return command_table::continuesBlock(co);
    }

    // Line `index` opens the menu at `path` ("" when it opens none): a missing one is said on the key of the item
    // that opens it, an existing one is remembered for checking.
    void openedMenu(std::size_t index, const std::string& path) {
        if (path.empty()) return;
        const int32_t item = ownerOf(index);
        if (!isRegularFile(path)) {
            add(ownerKey(index),
                "開くメニューファイル" + quoted(path) + "がありません（" + lineKey(index) +
                    "）。選ぶと何も出ないか、空のメニューになります。ファイル名を確かめるか、そのメニューを作ってく"
                    "ださい（menupen の「新しいメニューを作る」）",
                item);
            return;
        }
        opened_.push_back({path, path, ownerKey(index), item > 0 ? itemName(item) : ""});
    }

    static constexpr const char* kListEnd = "code_end";

    std::string path_;
    const Lookups& lookups_;
    std::string bytes_;
    profile::Image image_;
    MenuDefinition menu_;
    std::vector<Problem> problems_;
    std::vector<OpenedMenu> opened_;
    std::optional<std::size_t> gapAt_, gapEnd_;
    std::size_t linesAfterGap_ = 0;
    std::vector<int32_t> owner_;  // per command line
};

}  // namespace

Report Check(const std::string& menuPath, const Lookups& lookups) {
    Report report;
    std::string bytes;
    // Regular files only, opened without waiting and within the limit: `--check` on a pipe or a device answers
    // at once.
    const checked_read::Result read = checked_read::readFile(menuPath, profile::kLargestFile, bytes);
    if (!read.ok()) {
        report.error = checked_read::reason(read, profile::kLargestFile);
        return report;
    }
    sjis::tellUnreadableOnce(menuPath, bytes);  // on stderr, as every program that reads the file says it
    return Checker(menuPath, lookups, std::move(bytes)).run();
}

}  // namespace menu_check

namespace kel6 {

int CheckMenu(const std::string& menuPath, const menu_check::Lookups& lookups, std::ostream& out, std::ostream& err) {
    const menu_check::Report report = menu_check::CheckWithOpenedMenus(menuPath, lookups);
    if (!report.readable) {
        err << "kel6: " << menuPath << ": " << report.error << "\n";
        return 2;
    }
    for (const menu_check::Problem& p : report.problems) out << p.key << ": " << p.message << "\n";
    out.flush();
    return report.problems.empty() ? 0 : 1;
}

}  // namespace kel6
