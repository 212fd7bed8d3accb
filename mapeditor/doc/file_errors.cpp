#include "file_errors.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gridpen {

std::string reasonForError(int err) {
    switch (err) {
    case ENOENT: return "ファイルがありません";
    case EACCES:
    case EPERM: return "アクセスが許可されていません";
    case EISDIR: return "フォルダです";
    case ENOSPC:
    case EDQUOT: return "ディスクがいっぱいです";
    case EFBIG: return "ファイルが大きすぎます";
    case EROFS: return "書き込みできない場所です";
    case ENOTDIR: return "フォルダが見つかりません";
    case ENAMETOOLONG: return "名前が長すぎます";
    case EIO: return "装置の読み書きに失敗しました";
    default: return std::string("読み書きできませんでした（") + std::strerror(err) + "）";
    }
}

std::string writeFailureReason(const std::string& path, const std::string& systemText) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    std::string reason = "書き込み中にエラーが起きました";
    struct stat st {};
    struct statvfs fs {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        reason = "保存先のフォルダが見つかりません";
    else if (::statvfs(folder.c_str(), &fs) == 0 && (fs.f_flag & ST_RDONLY))
        reason = reasonForError(EROFS);
    else if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        reason = "ファイルが書き込み禁止です";
    else if (::access(folder.c_str(), W_OK) != 0)
        reason = "フォルダへの書き込みが許可されていません";
    else if (::statvfs(folder.c_str(), &fs) == 0 && fs.f_bavail == 0)
        reason = reasonForError(ENOSPC);
    if (!systemText.empty()) reason += "（" + systemText + "）";
    return reason;
}

}  // namespace gridpen
