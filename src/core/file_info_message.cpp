/*
 * Builds the information text of one file by having core read its version values and then setting
 * them out in labelled lines with the file's time and size. Both readers leave their result in
 * core.versionStrings, from which the lines are made, so one of them must have run before the text
 * is put together.
 */
#include "core/file_info_message.h"

namespace quorvane {

std::string FileInfoMessage(ComparisonCore& core, const std::string& directory,
                            const std::string& name, VersionLookup lookup) {
    const std::string path = WithTrailingSeparator(directory) + name;
    if (lookup == VersionLookup::WithFallback)
        core.ReadVersionStrings(path);
    else
        core.ReadVersionStringsFirst(path);
    const VersionStrings& v = core.versionStrings;

    std::string text;
    text += "ﾌｧｲﾙ名:\t" + name + "\n";
    text += "正式ﾌｧｲﾙ名:\t" + v.OriginalFilename + "\n";
    text += "製品名:\t\t" + v.ProductName + "\n";
    text += "内部名:\t\t" + v.InternalName + "\n";
    text += "会社名:\t\t" + v.CompanyName + "\n";
    text += "著作権:\t\t" + v.LegalCopyright + "\n";
    text += "製品ﾊﾞｰｼﾞｮﾝ:\t" + v.ProductVersion + "\n";
    text += "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t" + v.FileVersion + "\n";
    text += "説明:\t\t" + v.FileDescription + "\n";
    text += "ｺﾒﾝﾄ:\t\t" + v.Comments + "\n\n";
    text += "日付:\t\t" + core.FileTimeText(path) + "\n";
    text += "ﾌｧｲﾙｻｲｽﾞ:\t" + core.FileSizeText(path) + " bytes";
    return text;
}

}  // namespace quorvane
