#include "cli/usage.h"

namespace quorvane::cli {
namespace {

constexpr std::string_view kCompare =
    "  quorvane-cli compare [オプション] DIR_A DIR_B\n"
    "  quorvane-cli compare [オプション] --data FILE DIR_B\n"
    "      2つのディレクトリ (または Aディレクトリ情報とディレクトリB) を比較する\n"
    "      -o FILE           比較結果を FILE に保存する (行末 CR LF; - は標準出力)\n"
    "      -u, --unmatched   片方にだけあるﾌｧｲﾙも報告する\n"
    "      -r, --recursive   サブディレクトリも比較する (名前は / 区切りの相対パス)\n"
    "      --facts LIST      比較する項目 (time,size,product,file のどれか; 既定はすべて)\n"
    "      --format FORMAT   text (既定)、json (サイズは数値、日時は ISO 8601 も)\n"
    "                        または csv (表計算用; UTF-8 BOM 付き、行末 CR LF)\n"
    "      -q, --quiet       何も表示しない (終了コードだけ)\n"
    "      例: quorvane-cli compare -u -r --facts size,file release installed\n"
    "          quorvane-cli compare --format json -o report.json release installed\n"
    "          quorvane-cli compare --format json release installed"
    " | jq -r '.differences[].name'\n"
    "          quorvane-cli compare -u --format csv -o report.csv release installed\n";

constexpr std::string_view kSave =
    "  quorvane-cli save [オプション] DIR_A FILE [NAME ...]\n"
    "      DIR_A のファイル (NAME を指定するとそのファイルだけ) の情報を FILE に保存する\n"
    "      -r, --recursive   サブディレクトリのファイルも保存する\n"
    "      例: quorvane-cli save -r release release.dat\n";

constexpr std::string_view kInfo =
    "  quorvane-cli info [オプション] FILE ...\n"
    "      ファイルのバージョン情報・日付・サイズ\n"
    "      --first           最初の言語・コードページだけでバージョン情報を探す\n"
    "      --format FORMAT   text (既定) または json\n"
    "      例: quorvane-cli info --format json installed/*.dll\n";

constexpr std::string_view kCommon =
    "\n"
    "  --help      この説明\n"
    "  --version   バージョン\n"
    "\n"
    "終了コード: 0 差異なし, 1 差異あり (-u では片方にだけあるﾌｧｲﾙも), 2 エラー\n";

}  // namespace

std::string UsageOf(std::string_view command) {
    std::string usage = "使い方:\n";
    if (command == "compare" || command.empty()) usage += kCompare;
    if (command == "save" || command.empty()) usage += kSave;
    if (command == "info" || command.empty()) usage += kInfo;
    usage += kCommon;
    return usage;
}

}  // namespace quorvane::cli
