#include "Hy3Messages.h"

#include <array>

namespace fareboard::hy3 {

namespace {

struct MessageText {
    Msg id;
    const char* text;
};

constexpr std::array kMessages{
    MessageText{Msg::Usage,
                "使い方:\n"
                "  hy3tool encode 入力.csv 出力.hy3\n"
                "      表計算の CSV から運賃データを作ります。1 行目は見出しで読み飛ばし、\n"
                "      2 行目からは 1 行が 1 停留所: 停名, 整理券番号, 列1, 列2, … 列150\n"
                "      （足りない列は 0）。文字コードは UTF-8 か Shift_JIS。\n"
                "  hy3tool decode 入力.hy3 [出力.csv]\n"
                "      運賃データを CSV（UTF-8）にします。出力を省くと標準出力に書きます。\n"
                "  hy3tool check ファイル\n"
                "      運賃データ（.hy3）か放送用データ（～tp.csv）を調べます。\n"
                "終了コード: 0 成功、1 入力の誤り、2 使い方の誤り"},
    MessageText{Msg::UnknownCommand, "知らないコマンドです: %1"},
    MessageText{Msg::WrongArguments, "%1 の引数の数が違います。"},
    MessageText{Msg::UnknownFileKind,
                "%1: 種類が分かりません（名前が .hy3 か tp.csv で終わるファイルを調べます）"},
    MessageText{Msg::CannotRead, "%1: 読めません: %2"},
    MessageText{Msg::CannotWrite, "%1: 書けません: %2"},
    MessageText{Msg::CannotWriteOutput, "標準出力に書けません: %1"},
    MessageText{Msg::OutputClosed, "標準出力が閉じています"},
    MessageText{Msg::TooLarge, "%1: 大きすぎます（%2 MiB まで）"},
    MessageText{Msg::Written, "%1 を書きました（停留所 %2）"},
    MessageText{Msg::Warning, "警告: %1"},
    MessageText{Msg::MoreProblems, "%1: ほかに %2 件の問題があります"},
    MessageText{Msg::Internal, "%1: 変換できません: %2"},

    MessageText{Msg::AtLineColumn, "%1 %2行目 %3: %4"},
    MessageText{Msg::AtLine, "%1 %2行目: %3"},
    MessageText{Msg::AtOffset, "%1 %2 バイト目: %3"},
    MessageText{Msg::InFile, "%1: %2"},
    MessageText{Msg::ColumnStopName, "%1列（停名）"},
    MessageText{Msg::ColumnTicketNo, "%1列（整理券番号）"},
    MessageText{Msg::ColumnData, "%1列（データ列 %2）"},

    MessageText{Msg::NotAnInteger, "整数ではありません「%1」"},
    MessageText{Msg::OutOfRange, "-32768～32767 の範囲にありません「%1」"},
    MessageText{Msg::TooManyColumns, "列が多すぎます（データ列は 150 まで）"},
    MessageText{Msg::NameNotCp932, "Shift_JIS（CP932）で書けない文字があります「%1」"},
    MessageText{Msg::NameTooLong, "長すぎます（Shift_JIS で %1 バイト、65535 まで）"},
    MessageText{Msg::TooManyStops, "停留所が多すぎます（301 まで）"},
    MessageText{Msg::NoStops, "停留所の行がありません（1 行目は見出しです）"},
    MessageText{Msg::BlankLine, "空の行があります（停留所の行の間に空行は置けません）"},
    MessageText{Msg::UnclosedQuote, "引用符 \" が閉じていません"},
    MessageText{Msg::TextAfterQuote, "閉じた引用符 \" の後に文字があります"},
    MessageText{Msg::NotUtf8OrCp932, "UTF-8 でも Shift_JIS でもない文字があります"},
    MessageText{Msg::MixedEncodings,
                "%1: UTF-8 の行と Shift_JIS の行が混ざっています（UTF-8: %2、Shift_JIS: %3）。"
                "どちらか一つの文字コードで保存し直してください"},
    MessageText{Msg::LineNumbers, "%1行目"},
    MessageText{Msg::LineNumbersAndMore, "%1行目ほか %2 行"},
    MessageText{Msg::NameCharactersChange,
                "%1 停留所 %2「%3」: %4 として書かれます（Shift_JIS に同じ文字がありません。"
                "表示器にもこの文字が出ます）"},
    MessageText{Msg::CharacterBecomes, "「%1」は「%2」"},

    MessageText{Msg::CountMissing, "行数がありません（2 バイトに足りません）"},
    MessageText{Msg::CountZero, "行数が 0 です"},
    MessageText{Msg::CountNegative, "行数が負です（%1）"},
    MessageText{Msg::CountOver, "行数 %1 が 301 を超えています"},
    MessageText{Msg::RowTruncated, "%1 行目の途中でファイルが終わっています（行数は %2）"},
    MessageText{Msg::NameUnreadable, "%1 行目の停名が Shift_JIS として読めません"},
    MessageText{Msg::TrailingBytes,
                "%1: 最後の行の後に %2 バイト余分なデータがあります（読まれません）"},
    MessageText{Msg::FareSummary, "%1: 停留所 %2、最初「%3」、最後「%4」、最高運賃 %5 円"},
    MessageText{Msg::NameSplitsPiece,
                "%1 停留所 %2「%3」: %4 文字目の「%5」は停名表示の 2 バイトの区切りで割れて"
                "正しく出ません（前にある半角文字を全角にすると揃います）"},

    MessageText{Msg::NoLines, "行がありません"},
    MessageText{Msg::FieldCount, "項目が %1 個です（3 個必要）"},
    MessageText{Msg::FieldNotAnInteger, "%1が整数ではありません"},
    MessageText{Msg::FieldOutOfRange, "%1が -32768～32767 の範囲にありません"},
    MessageText{Msg::FieldUnclosedQuote, "%1の引用符 \" が行の中で閉じていません"},
    MessageText{Msg::FieldTextAfterQuote, "%1の閉じた引用符 \" の後に文字があります"},
    MessageText{Msg::FieldNotCp932, "%1に Shift_JIS として読めない文字があります"},
    MessageText{Msg::SavedAsUtf8,
                "UTF-8 で書かれています（放送用データは Shift_JIS で保存してください）"},
    MessageText{Msg::FieldAnnounceText, "放送文"},
    MessageText{Msg::FieldLinkFlag, "連動フラグ（2 番目）"},
    MessageText{Msg::FieldSoundFlag, "サウンドフラグ（3 番目）"},
    MessageText{Msg::BroadcastSummary, "%1: 放送 %2 行、運賃送り連動 %3 行、サウンド指定 %4 行"},
};

// The table lists every message once, in the order of the enum, so text() can index it.
constexpr bool inEnumOrder() {
    for (size_t i = 0; i < kMessages.size(); ++i) {
        if (static_cast<size_t>(kMessages[i].id) != i) {
            return false;
        }
    }
    return kMessages.back().id == Msg::BroadcastSummary;
}
static_assert(inEnumOrder(), "kMessages must follow the order of Msg");

// Spreadsheet column letters: 1 is A, 26 is Z, 27 is AA.
QString columnLetters(int column) {
    QString letters;
    for (int n = column; n > 0; n = (n - 1) / 26) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

} // namespace

QString text(Msg id) {
    return QString::fromUtf8(kMessages[static_cast<size_t>(id)].text);
}

QString csvColumnPlace(int column) {
    const QString letters = columnLetters(column);
    switch (column) {
    case 1:
        return message(Msg::ColumnStopName, letters);
    case 2:
        return message(Msg::ColumnTicketNo, letters);
    default:
        return message(Msg::ColumnData, letters, column - 2);
    }
}

} // namespace fareboard::hy3
