// hy3tool's message table.
#include "Hy3Messages.h"

#include <array>

namespace fareboard::hy3 {

namespace {

// Holds the tool's wording in one constant table and turns message ids into text. The id's number
// is the index into the table, a match that is proved while compiling, so a lookup needs no
// search. Callers normally go through message(), which fetches the text here and fills its
// markers; the two CSV helpers at the end build on the same path to say why a reader stopped and
// where in a spreadsheet the fault lies.
struct MessageText {
    // Read only by inEnumOrder(): at run time the entry's position decides which text is shown,
    // not this id.
    Msg id;
    // A UTF-8 literal, which text() decodes. Its markers are matched by number and not by place,
    // so a sentence may use %4 before %3, as PartBackwards does, or repeat one, as
    // MemberInZipFolder does with %2. Renumbering them changes which argument of message() goes
    // where, and nothing checks that against the callers.
    const char* text;
};

// The array takes its size from its entries, so a new message needs only its entry here, at the
// same place as its id in Msg. Some texts are made to go inside others: RowTruncated fills %3 of
// AtOffset, and TrailingBytes fills %1 of Warning. Limits such as 301 stops are written out in the
// words, while countProblem() compares with kFareRows, so a changed limit has to be changed in
// both. No text ends in a line break, because Hy3Tool::say() adds one.
constexpr std::array kMessages{
    MessageText{
        Msg::Usage,
        "使い方:\n"
        "  hy3tool encode [--widen] 入力.csv 出力.hy3\n"
        "      表計算の CSV から運賃データを作ります。1 行目は見出しで読み飛ばし、\n"
        "      2 行目からは 1 行が 1 停留所: 停名, 整理券番号, 列1, 列2, … 列150\n"
        "      （足りない列は 0）。文字コードは UTF-8 か Shift_JIS。--widen を付けると\n"
        "      停名の半角の英数字・記号・空白・カナを全角にして書きます。\n"
        "  hy3tool decode 入力.hy3 [出力.csv]\n"
        "      運賃データを CSV（UTF-8）にします。出力を省くと標準出力に書きます。\n"
        "  hy3tool check ファイル\n"
        "      運賃データ（.hy3）か放送用データ（～tp.csv）か時刻表（～tt.csv）か読みの一覧\n"
        "      （readings.csv）を調べます。放送用データは、放送が読めない漢字も知らせます。\n"
        "      時刻表は、そばに同じ番号の .hy3 があればその停留所と比べます。\n"
        "  hy3tool gtfs フィード --list [--no-fares] [--pole-names]\n"
        "      GTFS-JP のフィード（.zip か展開したフォルダー）の路線と、便の停留所の\n"
        "      並び（停留所の番号と整理券番号）を一覧にします。\n"
        "  hy3tool gtfs フィード --trip 便ID --route 系統番号 出力フォルダー\n"
        "          [--from 停留所] [--to 停留所] [--no-fares] [--pole-names]\n"
        "      便の停留所と運賃から 系統番号.hy3、系統番号tp.csv（放送用データ）、\n"
        "      系統番号.csv（encode で読める表）、系統番号tt.csv（時刻表）を作ります。\n"
        "      系統番号は 1～5 桁の数字。\n"
        "      整理券番号は運賃の区界ごとに付けます。--from/--to は便の一部（停留所の\n"
        "      番号か名前で、--list の出すとおり）、--no-fares は運賃を 0 にして停留所名と\n"
        "      放送だけ、--pole-names はのりば（標柱）の名前を親の駅の名前の代わりに使います。\n"
        "終了コード: 0 成功、1 入力の誤り、2 使い方の誤り"},
    MessageText{Msg::UnknownCommand, "知らないコマンドです: %1"},
    MessageText{Msg::WrongArguments, "%1 の引数の数が違います。"},
    MessageText{Msg::UnknownFileKind,
                "%1: 種類が分かりません（名前が .hy3 か tp.csv か tt.csv か readings.csv で終わる"
                "ファイルを調べます）"},
    MessageText{Msg::CannotRead, "%1: 読めません: %2"},
    MessageText{Msg::CannotWrite, "%1: 書けません: %2"},
    MessageText{Msg::CannotWriteOutput, "標準出力に書けません: %1"},
    MessageText{Msg::OutputClosed, "標準出力が閉じています"},
    MessageText{Msg::TooLarge, "%1: 大きすぎます（%2 MiB まで）"},
    MessageText{Msg::Written, "%1 を書きました（停留所 %2）"},
    MessageText{Msg::Warning, "警告: %1"},
    MessageText{Msg::Note, "注: %1"},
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
    MessageText{Msg::FieldTooLong, "項目が長すぎます（%1 文字まで）"},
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
                "正しく出ません（前にある半角文字を全角にすると揃います。表を encode --widen "
                "で書くと全角になります）"},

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

    MessageText{Msg::ReadingsSummary, "%1: 読み %2 行（録音つき %3 行）"},
    MessageText{Msg::SpeechUnchecked,
                "%1: MeCab の辞書（mecab-ipadic-utf8）がないため、放送の読みは調べていません"},
    MessageText{Msg::ReadingsAdded, "%1 に読みを %2 行加えました（前からの行はそのままです）"},

    MessageText{Msg::RouteNumberInvalid, "系統番号は 1～5 桁の数字で指定します: %1"},
    MessageText{Msg::ZipMemberLabel, "%1 の %2"},
    MessageText{Msg::ZipUnreadable, "%1: zip として読めません: %2"},
    MessageText{Msg::ZipNotZip, "zip ファイルではないか、途中で切れています"},
    MessageText{Msg::ZipDamaged, "壊れているか、途中で切れています"},
    MessageText{Msg::ZipReadFailed, "読み込みに失敗しました"},
    MessageText{Msg::ZipMethodUnsupported, "対応していない圧縮方式です"},
    MessageText{Msg::ZipEncrypted, "暗号化されています"},
    MessageText{Msg::ZipOutOfMemory, "メモリが足りません"},
    MessageText{Msg::ZipNamesRepeated,
                "同じ名前のファイルが二つ以上あります（zip を展開して一つだけ残したフォルダーを"
                "指定してください）"},
    MessageText{Msg::ZipOtherError, "libzip のエラー %1 です"},
    MessageText{Msg::ZipNameTwice,
                "%1: zip の中に「%2」が二つ以上あり、どれがフィードのものか分からないので読み"
                "ません。フィードを作り直すか、zip を展開して一つだけ残したフォルダーを指定して"
                "ください"},
    MessageText{Msg::MemberMissing, "%1 がありません"},
    MessageText{Msg::MemberInZipFolder,
                "%1 がありません。フィードは zip の中のフォルダー「%2」に入っているようです。"
                "zip を展開して、そのフォルダーを指定してください（hy3tool gtfs 展開先/%2 …）"},
    MessageText{Msg::MemberInSubfolder,
                "%1 がありません。フィードはフォルダー「%2」に入っているようです。"
                "そのフォルダーを指定してください（hy3tool gtfs %3 …）"},
    MessageText{Msg::MemberTooLarge, "%1: 展開すると %2 MiB あり、大きすぎます（%3 MiB まで）"},
    MessageText{Msg::MemberRatioTooHigh,
                "%1: 展開すると %2 バイトで、圧縮した %3 バイトの %4 倍を超えます"
                "（zip 爆弾とみなして読みません）"},
    MessageText{Msg::MemberLongerThanSaid,
                "%1: 記録された大きさ %2 バイトより長く展開されます（壊れた zip です）"},
    MessageText{Msg::FeedColumnMissing, "%1: 見出しに %2 の列がありません"},
    MessageText{Msg::FeedNotUtf8, "%1 %2行目: UTF-8 として読めない文字があります"},
    MessageText{Msg::FeedFieldFault, "%1 %2行目 %3 番目の項目: %4"},
    MessageText{Msg::FeedFieldNotNumber, "%1 %2行目: %3 が 0 以上の整数ではありません「%4」"},
    MessageText{Msg::UnknownTrip, "%1: 便「%2」がありません"},
    MessageText{Msg::TripTooShort,
                "%1: 便「%2」の停留所が %3 つしかありません（2 つ以上必要です）"},
    MessageText{Msg::TripRouteUnknown, "%1 %2行目: 便「%3」の路線「%4」が routes.txt にありません"},
    MessageText{Msg::StopUnknown, "%1 %2行目: 停留所「%3」が stops.txt にありません"},
    MessageText{Msg::SequenceTwice, "%1: 便「%2」に stop_sequence %3 の停留所が二つあります"},
    MessageText{Msg::TooManyBoardingStops,
                "%1: 便「%2」は乗車できる停留所（終点を除く）が %3 あり、運賃がないので停留所"
                "ごとに整理券番号を付けると 40 番を超えます（表示器は 40 番まで）。"
                "--from 停留所 --to 停留所 で便の一部を取り込んでください（停留所の番号と名前は "
                "--list で出ます）"},
    MessageText{Msg::TooManyTickets,
                "%1: 便「%2」は、運賃の同じ停留所を一つの整理券番号にまとめても %3 番まで要り"
                "ます（表示器は 40 番まで）。--from 停留所 --to 停留所 で便の一部を取り込んで"
                "ください（停留所の番号と名前は --list で出ます）"},
    MessageText{Msg::TooManyRows,
                "%1: 便「%2」は停留所が %3 あり、運賃データ（301 停留所まで）に入りません。"
                "--from 停留所 --to 停留所 で便の一部を取り込んでください（停留所の番号と名前は "
                "--list で出ます）"},
    MessageText{Msg::StopNotInTrip,
                "%1: 便「%2」は停留所「%3」に止まりません（停留所の番号と名前は --list で"
                "出ます）"},
    MessageText{Msg::StopNumberOutOfTrip,
                "%1: 便「%2」の停留所の番号は 1～%3 です: %4（停留所の番号と名前は --list で"
                "出ます）"},
    MessageText{Msg::PartBackwards,
                "%1: 便「%2」の --to の停留所（%4 番目）が --from の停留所（%3 番目）より後に"
                "ありません"},
    MessageText{Msg::NoFareAtAll,
                "%1: 便「%2」はどの乗車にも運賃がありません（fare_rules.txt に路線「%3」と停留所"
                "の zone_id に合う規則がありません）。運賃を 0 にして停留所名と放送だけ作るには "
                "--no-fares を付けてください"},
    MessageText{Msg::FlatFare,
                "%1: fare_rules.txt に規則がなく、fare_attributes.txt の運賃は「%2」の一つだけ"
                "なので、どの乗車も %3 円にします"},
    MessageText{Msg::SeveralPrices,
                "%1: 便「%2」では %3 か所の乗車に運賃が複数あります（最初は「%4」（%5 番目）"
                "から「%6」（%7 番目）まで: %8 円）。整理券ごとに、前の停留所での運賃を下回ら"
                "ない最も安い運賃にしました"},
    MessageText{Msg::NamesWidened,
                "%1: 停留所名 %2 件の半角の英数字・記号・空白・カナを全角にしました（停名表示の "
                "2 バイトの区切りで割れないように）"},
    MessageText{Msg::FilesPutBack, "%1 を書けませんでした: %2 先に書き換えた %3 は元に戻しました。"
                                   "どのファイルも前のままです"},
    MessageText{Msg::FilesLeftReplaced,
                "%1 を書けませんでした: %2 先に書き換えた %3 は元に戻せず、新しい内容のままです。"
                "%4 は前のままです。ファイルの内容が互いに合っていないので、もう一度書くか、"
                "前の内容を戻してください"},
    MessageText{Msg::ReplacedKeptAs, "%1（前の内容は %2 にあります）"},
    MessageText{Msg::ReplacedWasNew, "%1（前はありませんでした）"},
    MessageText{Msg::StopNameNotCp932,
                "%1: 停留所「%2」の名前「%3」に Shift_JIS（CP932）で書けない文字があります「%4」"},
    MessageText{Msg::StopReadingNotCp932,
                "%1: 停留所「%2」の読み「%3」に Shift_JIS（CP932）で書けない文字があります「%4」"},
    MessageText{Msg::StopNameControl, "%1: 停留所「%2」の名前に改行などの制御文字があります"},
    MessageText{Msg::FareFileFault,
                "%1\n運賃の表を直すか、運賃を 0 にして停留所名と放送だけ作るには --no-fares を"
                "付けてください"},
    MessageText{Msg::FareIdUnknown, "%1 %2行目: 運賃「%3」が fare_attributes.txt にありません"},
    MessageText{Msg::FarePriceInvalid,
                "%1 %2行目: 運賃「%3」の price が 0～32767 円の整数ではありません「%4」"},
    MessageText{
        Msg::FareMissing,
        "%1: 「%2」（%3 番目）から「%4」（%5 番目）までの運賃の規則がありません（0 円にします）"},
    MessageText{Msg::MoreFaresMissing, "%1: ほかに %2 組の運賃の規則がありません"},
    MessageText{Msg::WrittenAnnouncements, "%1 を書きました（放送 %2 行）"},
    MessageText{Msg::ListRoute, "路線 %1: %2 %3"},
    MessageText{Msg::ListNoTrips, "  （便がありません）"},
    MessageText{Msg::ListHeadDirection, "方向"},
    MessageText{Msg::ListHeadHeadsign, "行先"},
    MessageText{Msg::ListHeadStops, "停留所"},
    MessageText{Msg::ListHeadTickets, "整理券"},
    MessageText{Msg::ListHeadTrips, "便数"},
    MessageText{Msg::ListHeadFirst, "始発"},
    MessageText{Msg::ListHeadLast, "終着"},
    MessageText{Msg::ListHeadExample, "便の例"},
    MessageText{Msg::ListNoFares, "%1（運賃なし）"},
    MessageText{Msg::ListTooLong, "-"},
    MessageText{Msg::ListPatternStops, "  便 %1 の停留所:"},
    MessageText{Msg::ListHeadNumber, "番号"},
    MessageText{Msg::ListHeadStop, "停留所"},
    MessageText{Msg::ListSummary, "%1: 路線 %2、便 %3、停留所の並び %4"},
    MessageText{Msg::AnnounceNext, "次は、%1です。"},
    MessageText{Msg::AnnounceLast, "次は、終点、%1です。"},
    MessageText{Msg::TimetableSummary, "%1: 停留所 %2、%3 発 ～ %4 着"},
    MessageText{Msg::TimetableMatchesRoute, "%1: %2 の停留所と合っています"},
    MessageText{Msg::TimetableRouteUnread,
                "%1: %2 を読めないので、停留所の数と名前は比べていません"},
    MessageText{Msg::WrittenTimetable, "%1 を書きました（停留所 %2、%3 発 ～ %4 着）"},
    MessageText{Msg::TimetableNoTimes,
                "%1: stop_times.txt に arrival_time と departure_time の列がないので、時刻表は作り"
                "ません"},
    MessageText{Msg::TimetableBadTime,
                "%1: %2 %3行目: 時刻「%4」が読めないので、時刻表は作りません"},
    MessageText{Msg::TimetableNoEnds,
                "%1: 便「%2」の始発か終着に時刻がないので、時刻表は作りません"},
    MessageText{Msg::TimetableBackwards,
                "%1: %2 %3行目: 便「%4」の時刻が前の停留所より前に戻っているので、時刻表は作り"
                "ません"},
};

// The table lists every message once, in the order of the enum, so text() can index it.
constexpr bool inEnumOrder() {
    // An entry that is left out, doubled or swapped shows up at the first index where id and
    // position part. With entries 2 and 3 exchanged, index 2 holds id 3 and the check fails there.
    for (size_t i = 0; i < kMessages.size(); ++i) {
        if (static_cast<size_t>(kMessages[i].id) != i) {
            return false;
        }
    }
    // The loop cannot see a table that stops short, since the entries it does have are all in
    // place. Comparing the last entry with the last id of Msg closes that gap. A message added to
    // the end of the enum therefore has to be named here in place of TimetableBackwards.
    return kMessages.back().id == Msg::TimetableBackwards;
}
// A table out of step stops the build; otherwise text() would show the wrong sentence, or read
// beyond the table.
static_assert(inEnumOrder(), "kMessages must follow the order of Msg");

// Spreadsheet column letters: 1 is A, 26 is Z, 27 is AA.
QString columnLetters(int column) {
    // Stays empty for a column of 0 or less, since the loop then never runs.
    QString letters;
    // The letters have no zero, so 1 is taken off before each division by 26. Column 152 gives 151
    // % 26 = 21, which is V, and leaves 151 / 26 = 5; then 4 % 26 = 4 is E and 4 / 26 = 0 ends it:
    // "EV". Without the subtraction in the step, column 26 would go on with 1 and become "AZ".
    for (int n = column; n > 0; n = (n - 1) / 26) {
        // The last letter is found first, so each further one goes in front.
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    }
    return letters;
}

} // namespace

QString text(Msg id) {
    // There is no range check: the id must be one of the enumerators, and the static_assert above
    // vouches for the rest. The text is decoded anew at each call, and its markers are still in
    // it.
    return QString::fromUtf8(kMessages[static_cast<size_t>(id)].text);
}

// Two of the reasons are fixed sentences and come straight from text(). The third names a limit,
// so it has to go through message() to have its marker filled.
QString csvFaultReason(CsvFault::Kind kind) {
    // Without a default label, compilers that check switches over enums can point out a new kind
    // that has no case here.
    switch (kind) {
    case CsvFault::Kind::UnclosedQuote:
        return text(Msg::UnclosedQuote);
    case CsvFault::Kind::TextAfterQuote:
        return text(Msg::TextAfterQuote);
    case CsvFault::Kind::FieldTooLong:
        // Leaves the switch for the return below it, which also gives the function a value on
        // every path.
        break;
    }
    // The number comes from the reader's own constant, so the text follows when that limit is
    // changed. A kind without a case of its own would end up with this text too.
    return message(Msg::FieldTooLong, CsvReader::kMaxStreamedField);
}

// Counts from 1, as the spreadsheet's letters do; a caller with an index from 0 has to add 1
// first.
QString csvColumnPlace(int column) {
    // Worked out before the switch because all three forms show the letters as their first
    // argument.
    const QString letters = columnLetters(column);
    switch (column) {
    case 1:
        return message(Msg::ColumnStopName, letters);
    case 2:
        return message(Msg::ColumnTicketNo, letters);
    default:
        // The name and the ticket number take the first two columns, so the data columns are
        // numbered from the third. Column 3 is C and data column 1; column 28 is AB and data
        // column 26; column 152 is EV and data column 150, the last one a row may have according
        // to the text of TooManyColumns.
        return message(Msg::ColumnData, letters, column - 2);
    }
}

} // namespace fareboard::hy3
