#include "menu_check.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>

#include "atomic_file.h"
#include "c_dvc.h"
#include "menu_file_image.h"
#include "menu_screen.h"
#include "path_lookup.h"
#include "profile_image.h"
#include "settings_file.h"
#include "sjis.h"
#include "sjis_notice.h"
#include "vbtext.h"
#include "virtual_keys.h"
#include "voice_file.h"

namespace menu_check {

namespace {

// The picture menu shows this many items, whatever the menu holds.
constexpr int32_t kPictureItems = 6;

// How the interpreter treats each command word: the words that go on with the next line, and those that
// stop the block after doing their work. Every other word (a label, "code_end", a typing error) ends the block.
const std::set<std::string> kContinuing = {"exerun",     "exerunwait",  "filerun", "filerunwait", "kelrun",
                                           "kelrunwait", "setfile",     "key",     "keyasc",      "key_ch_shift",
                                           "key_ch_alt", "key_ch_ctrl", "beep"};
const std::set<std::string> kStopping = {"open", "neopen", "reopen", "return"};

std::string quoted(const std::string& text) { return "「" + sjis::shown(text) + "」"; }

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

class Checker {
public:
    Checker(const std::string& path, const Lookups& lookups, std::string bytes)
        : path_(path), lookups_(lookups), bytes_(std::move(bytes)), image_(path) {
        menu_.P_File = path;
        menu_.INI_Load();
    }

    std::vector<Problem> run() {
        encoding();
        settings();
        items();
        lines();
        return std::move(problems_);
    }

private:
    // A problem is one line of output: a carriage return or line feed of the file (a lone CR stays inside its
    // line) shows as its control picture, as cmdpad shows it.
    void add(std::string key, std::string message) {
        problems_.push_back({oneLine(std::move(key)), oneLine(std::move(message))});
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
    std::string lineKey(std::size_t index) const { return keyName("DVC", "\\" + std::to_string(index + 1)); }

    void encoding() {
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
        if (sjis::findUnreadable(bytes_).looksUtf8) {
            add(where(bad.front()),
                "ファイルが UTF-8 で保存されています。日本語が化けるので Shift-JIS (CP932) で保存してください");
            return;
        }
        for (std::size_t i : bad) add(where(i), "Shift-JIS でないバイトがあります（画面では � と出ます）");
    }

    void settings() {
        MenuFileImage file(path_);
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

        if (menu_.DL_cnt <= 0) {
            add(keyName("Kel6", "Kel_Gc_Max"), "項目がひとつもありません。メニューには選べるものがありません");
            return;
        }
        const MenuScreenKind kind = screenKindFor(gtype);
        if (kind == MenuScreenKind::Pictures) {
            if (menu_.DL_cnt > kPictureItems) {
                add(keyName("Kel6", "Kel_Gc_Max"), "項目が " + std::to_string(menu_.DL_cnt) +
                                                       " 個ありますが、絵のメニューに出るのは 6 個までです。7 個目から"
                                                       "は出ず、選べません");
            }
            return;
        }
        // The text menus lay a grid of no columns or no rows out as one.
        const int64_t columns = std::max(menu_.Kel_Gc_X, 1);
        const int64_t rows = std::max(menu_.Kel_Gc_Y, 1);
        if (menu_.DL_cnt > columns * rows) {
            add(keyName("Kel6", "Kel_Gc_Max"),
                "項目が " + std::to_string(menu_.DL_cnt) + " 個ありますが、文字のメニューのマスは " +
                    std::to_string(columns) + " × " + std::to_string(rows) + " = " + std::to_string(columns * rows) +
                    " 個です。はみ出た項目は出ず、選べません");
        }
    }

    std::size_t firstLineEqualTo(const std::string& text) const {
        const auto& lines = menu_.commandLines();
        return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
    }

    void items() {
        for (int32_t n = 1; n <= menu_.DL_cnt; ++n) {
            std::string bmp, bmpSet, word;
            menu_.Get_Par(n, bmp, bmpSet, word);
            for (const auto& [field, picture] : {std::pair<const char*, const std::string&>{"Bmp", bmp},
                                                 std::pair<const char*, const std::string&>{"BmpSet", bmpSet}}) {
                if (!picture.empty() && !lookups_.pictureReadable(picture, path_)) {
                    add(itemKey(n, field), "画像" + quoted(picture) + "が見つからないか、読めない形式です");
                }
            }
            voice(n);
            if (word.empty() || word == "stop" || word == "end") continue;
            if (firstLineEqualTo(word) < menu_.commandLines().size()) continue;
            const std::string lowered = vb::LCase(word);
            if (lowered != word && firstLineEqualTo(lowered) < menu_.commandLines().size()) {
                add(itemKey(n, "DVC"), "ラベル" + quoted(word) +
                                           "に大文字があります。[DVC] の行は小文字で読まれるので見つかりません。"
                                           "小文字で書いてください");
            } else {
                add(itemKey(n, "DVC"), "ラベル" + quoted(word) + "が [DVC] にありません");
            }
        }
    }

    // A recording that cannot be played: the item's text is spoken in its place.
    void voice(int32_t n) {
        const std::string& voice = menu_.items()[static_cast<std::size_t>(n - 1)].Voice;
        if (voice.empty() || voiceFileReadable(voiceFilePath(voice, path_))) return;
        add(itemKey(n, "Voice"), "声のファイル" + quoted(voice) +
                                     "が見つからないか、WAV ファイルではありません。代わりに文字が読み上げられます");
    }

    void lines() {
        const auto& lines = menu_.commandLines();
        std::set<std::string> named;
        for (int32_t n = 1; n <= menu_.DL_cnt; ++n) named.insert(menu_.F_GetPar_Command(n));
        std::vector<bool> isLabel(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            isLabel[i] = named.count(lines[i]) != 0 || (!lines[i].empty() && lines[i][0] == '*');
        }

        std::vector<bool> reached(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!isLabel[i]) continue;
            const std::size_t first = firstLineEqualTo(lines[i]);
            if (first < i) {
                add(lineKey(i), "ラベル" + quoted(lines[i]) + "は " + lineKey(first) +
                                    " にもあります。そちらのブロックだけが動きます");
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
        C_DVC::分解(line, co, p1, p2);
        const std::string key = lineKey(index);

        if (co == "exerun" || co == "exerunwait") {
            if (p1.empty()) {
                add(key, co + " のあとに起動するプログラムが書かれていません");
            } else if (!lookups_.programFound(p1 + " " + p2)) {
                add(key, "プログラム" + quoted(p1) + "が見つかりません（kel6 のフォルダと PATH で探します）");
            }
            const std::string lost = C_DVC::分解の残り(line);
            if (!lost.empty()) {
                add(key, quoted(lost) +
                             "はプログラムに渡りません。渡るのはパラメータ 2 つまでです（空白を含むパラメータは \" "
                             "で囲みます）");
            }
        } else if (co == "key") {
            const auto code = vk::codeOfKeyParameter(p1);
            if (p1.empty()) {
                add(key, "key のあとに送るキーが書かれていません");
            } else if (!code || vk::keysymFor(*code) == 0) {
                add(key, "key " + quoted(p1) +
                             "の最初の文字に当たるキーがありません（文字を送るには keyasc とキーの"
                             "コード）");
            }
        } else if (co == "keyasc") {
            const auto code = vk::codeOfKeyascParameter(p1);
            if (!code || vk::keysymFor(*code) == 0) {
                add(key, "keyasc " + quoted(p1) +
                             "はキーのコードではありません（キーのある 0〜255 のコード。たとえば A は 65）");
            }
        } else if (co == "open" || co == "neopen" || co == "setfile") {
            if (p1.empty()) {
                add(key, co + " のあとにメニューファイルが書かれていません");
            } else if (!isRegularFile(path_lookup::resolveIgnoringCase(p1))) {
                add(key, "メニューファイル" + quoted(p1) + "がありません");
            }
        } else if (kContinuing.count(co) == 0 && kStopping.count(co) == 0 && !isLabel && line != "code_end") {
            add(key, quoted(co) + "はコマンドでもラベルでもありません。ブロックはここで終わります");
            return false;
        }
        return kContinuing.count(co) != 0;
    }

    std::string path_;
    const Lookups& lookups_;
    std::string bytes_;
    profile::Image image_;
    C_DVC menu_;
    std::vector<Problem> problems_;
};

std::string whyUnreadable(const std::string& path, int readErrno) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return errno == ENOENT ? "ファイルがありません" : std::strerror(errno);
    if (S_ISDIR(st.st_mode)) return "フォルダです";
    return std::string("読めません: ") + std::strerror(readErrno);
}

}  // namespace

Report Check(const std::string& menuPath, const Lookups& lookups) {
    Report report;
    std::string bytes;
    if (!atomic_file::readAll(menuPath, bytes)) {
        report.error = whyUnreadable(menuPath, errno);
        return report;
    }
    report.readable = true;
    report.problems = Checker(menuPath, lookups, std::move(bytes)).run();
    return report;
}

}  // namespace menu_check

namespace kel6 {

int CheckMenu(const std::string& menuPath, const menu_check::Lookups& lookups, std::ostream& out, std::ostream& err) {
    const menu_check::Report report = menu_check::Check(menuPath, lookups);
    if (!report.readable) {
        err << "kel6: " << menuPath << ": " << report.error << "\n";
        return 2;
    }
    for (const menu_check::Problem& p : report.problems) out << p.key << ": " << p.message << "\n";
    out.flush();
    return report.problems.empty() ? 0 : 1;
}

}  // namespace kel6
