/*
 * Builds the label and value text for one file. The overload that takes a directory gathers the
 * facts and hands them to the other one, which only formats, so both give the same layout.
 */
#include "report/file_info_message.h"

#include "report/text_report.h"

namespace quorvane {

std::string FileInfoMessage(const std::string& name, const FileInformation& information) {
    const VersionStrings& v = information.versions;
    // The labels' tabs and line ends are the only control characters in it.
    const auto shown = [](const std::string& value) { return WithoutControlCharacters(value); };

    // Short labels take two tabs and longer ones a single tab, so that the values can line up in
    // one column.
    std::string text;
    text += "ﾌｧｲﾙ名:\t" + shown(name) + "\n";
    text += "正式ﾌｧｲﾙ名:\t" + shown(v.OriginalFilename) + "\n";
    text += "製品名:\t\t" + shown(v.ProductName) + "\n";
    text += "内部名:\t\t" + shown(v.InternalName) + "\n";
    text += "会社名:\t\t" + shown(v.CompanyName) + "\n";
    text += "著作権:\t\t" + shown(v.LegalCopyright) + "\n";
    text += "製品ﾊﾞｰｼﾞｮﾝ:\t" + shown(v.ProductVersion) + "\n";
    text += "ﾌｧｲﾙﾊﾞｰｼﾞｮﾝ:\t" + shown(v.FileVersion) + "\n";
    text += "説明:\t\t" + shown(v.FileDescription) + "\n";
    text += "ｺﾒﾝﾄ:\t\t" + shown(v.Comments) + "\n\n";
    text += "日付:\t\t" + information.facts.time + "\n";
    // No line end follows the size. The one blank line in the text comes from the double line feed
    // after the comment value.
    text += "ﾌｧｲﾙｻｲｽﾞ:\t" + information.facts.size + " bytes";
    return text;
}

std::string FileInfoMessage(const std::string& directory, const std::string& name,
                            const RegionalSettings& settings, VersionLookup lookup) {
    return FileInfoMessage(name, GatherFileFacts({directory, name}, settings, lookup));
}

}  // namespace quorvane
