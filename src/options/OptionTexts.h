// OptionTexts: the options dialog's captions, list entries, notes and chooser settings.
#pragma once

#include "core/platform/Choosers.h"
#include "core/settings/OptionNames.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The captions, list entries, notes and chooser settings of the options dialog, shared by the
// dialog and its tests.
namespace fareboard::OptionTexts {

inline const QString kCaption = QStringLiteral("オプション");
inline const QString kOk = QStringLiteral("OK");
inline const QString kBrowse = QStringLiteral("...");

// The page buttons Option1(i) and the frames Frame1(i) they bring to the front.
struct PageText {
    QString button;
    QString frame;
};
inline const std::array<PageText, 6> kPages{{
    {QStringLiteral("運賃データと　放送用データ"), QStringLiteral("運賃データと放送用データ")},
    {QStringLiteral("パネルと整理券番号表示"), QStringLiteral("パネルと整理券番号表示")},
    {QStringLiteral("デジタル部品と情報用数字"), QStringLiteral("デジタル部品と情報用数字")},
    {QStringLiteral("停名の設定"), QStringLiteral("停名の設定")},
    {QStringLiteral("サウンド"),
     QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）")},
    {QStringLiteral("　　整理券　　　プレビュー"), QStringLiteral("整理券プレビュー")},
}};

// Page 0: Label3(i), Command10(i) for the fare and the broadcast folders.
inline const std::array<QString, 2> kFolderLabels{
    QStringLiteral("運賃データ(*.hy3)のあるフォルダー："),
    QStringLiteral("放送用データ(*****Tp.csv)のあるフォルダー：")};
inline const std::array<QString, 2> kOpenFolderButtons{
    QStringLiteral("上記運賃データの場所をエクスプローラで開く"),
    QStringLiteral("上記放送用データの場所をエクスプローラで開く")};
inline const QString kFolderPrompt = QStringLiteral("フォルダーを選択してください");

// Page 1.
inline const QString kCheck1 = QStringLiteral("整理券番号自動表示機能を使用");
inline const QString kLabel4_1 = QStringLiteral("整理券番号のバックライトカラー(文字色)");
inline const std::array<QString, 3> kBacklightLabels{
    QStringLiteral("OFF："), QStringLiteral("ON1："), QStringLiteral("ON2：")};
inline const QString kLabel4_5 = QStringLiteral("整理券番号表示設定");
inline const QString kCheck2 = QStringLiteral("数字が1桁の番号は頭に0を付け足す");
inline const QString kLabel15 = QStringLiteral(
    "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。");
inline const QString kFrame4 = QStringLiteral("本体パネル");
// Option3(i) by index.
inline const std::array<QString, 8> kOption3{QStringLiteral("内蔵しているパネルを自動で割り当てる"),
                                             QStringLiteral("個別に設定する"),
                                             QStringLiteral("ユーザーパネル"),
                                             QStringLiteral("内蔵"),
                                             QStringLiteral("内蔵"),
                                             QStringLiteral("ユーザーパネル"),
                                             QStringLiteral("ユーザーパネル"),
                                             QStringLiteral("内蔵")};
// One frame Frame6(state) per backlight state, around its pair of Option3 buttons
// (kPanelChoices).
inline const std::array<QString, 3> kPanelFrames{QStringLiteral("バックライトOFF時の画像："),
                                                 QStringLiteral("ON1の画像："),
                                                 QStringLiteral("ON2の画像：")};
inline const QString kLabel5_1 = QStringLiteral(
    "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出"
    "た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレ"
    "ーになりますのでご注意ください。");
// Label12, the highlight behind the first line of that note.
inline constexpr unsigned kLabel12Colour = 0x00FFFF;

// The entries of Combo2: a prefix, one blank and the number of the last cell's label; the
// first entry with a suffix.
struct TicketFormatText {
    QString prefix;
    int last;
};
inline const std::array<TicketFormatText, kTicketNumberFormats> kTicketFormats{{
    {QStringLiteral("1,2,3..."), 40},
    {QStringLiteral("0,1,2..."), 39},
    {QStringLiteral("「なし」、1,2..."), 39},
    {QStringLiteral("「なし」、2,3..."), 40},
    {QStringLiteral("「無券」、1,2..."), 39},
    {QStringLiteral("「無券」、2,3..."), 40},
    {QStringLiteral("「券なし」、1,2..."), 39},
    {QStringLiteral("「券なし」、2,3..."), 40},
    {QStringLiteral("「券無し」、1,2..."), 39},
    {QStringLiteral("「券無し」、2,3..."), 40},
    {QStringLiteral("(無地)、1,2..."), 39},
    {QStringLiteral("(無地)、2,3..."), 40},
}};
inline const QString kTicketFormatDefaultSuffix = QStringLiteral(" （既定の表示）");

// Page 2.
inline const QString kFrame5_0 =
    QStringLiteral("デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）");
inline const std::array<QString, 3> kDigitColourLabels{QStringLiteral("背景色："),
                                                       QStringLiteral("未発光時の文字色："),
                                                       QStringLiteral("発光時の文字色：")};
inline const QString kPreview = QStringLiteral("プレビュー");
inline const QString kFrame5_1 = QStringLiteral("情報用数字の設定");
inline const QString kLabel7 = QStringLiteral(
    "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、"
    "これら情報用数字は運賃の表示よりも優先されます。");
// The sentences of Check3(0) ... Check3(3): the check box carries the first part, the lists
// Combo4(lists[k]) stand in the gaps, each followed by the next part.
struct InfoSentence {
    QString head;
    std::array<int, 2> lists; // -1: no second list
    std::array<QString, 2> tails;
};
inline const std::array<InfoSentence, 4> kInfoSentences{{
    {QStringLiteral("停留所の順番（区間・個数）を、"),
     {0, -1},
     {QStringLiteral("コマ目に表示する。"), QString()}},
    {QStringLiteral("整理券番号を、"), {1, -1}, {QStringLiteral("コマ目に表示する。"), QString()}},
    {QStringLiteral("系統番号を、"), {2, -1}, {QStringLiteral("コマ目に表示する。"), QString()}},
    {QStringLiteral("データの"),
     {4, 3},
     {QStringLiteral("列目の値を、"), QStringLiteral("コマ目に表示する。")}},
}};
inline const QString kCheck3_4 = QStringLiteral("0から数える");

// Page 3.
inline const std::array<QString, 2> kChimeiColourLabels{QStringLiteral("背景色："),
                                                        QStringLiteral("文字色：")};
inline const QString kLabel9 = QStringLiteral("フォントオプション：");
inline const std::array<QString, kFontModes> kFontOptions{
    QStringLiteral("ゴシック体"), QStringLiteral("明朝体"),
    QStringLiteral("漢字はゴシック、それ以外は明朝"),
    QStringLiteral("漢字は明朝、それ以外はゴシック"),
    QStringLiteral("英数字はゴシック、それ以外は明朝")};
inline const QString kCheck4 = QStringLiteral("太字（表示の不具合はサポート対象外）");

// Page 4: Label1(0), Label1(1), beside the slots 0 and 1.
inline const std::array<QString, 2> kTopSoundLabels{QStringLiteral("系統設定時のサウンド："),
                                                    QStringLiteral("リセット時のサウンド：")};
// Option5(0), Option5(1).
inline const std::array<QString, 2> kOption5{QStringLiteral("放送前のサウンド..."),
                                             QStringLiteral("送り・戻し時のサウンド...")};
// Frame2(0), Frame2(1).
inline const std::array<QString, 2> kFrame2{
    QStringLiteral(
        "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。"),
    QStringLiteral("送り・戻し時のサウンド")};
inline const QString kLabel1_7 =
    QStringLiteral("「放送前のサウンド」再生時は、停名のスクロールが停止することが"
                   "ありますので、あらかじめご了承ください。");
inline const QString kPlayMethod = QStringLiteral("再生方法");
inline const std::array<QString, 2> kOption6{
    QStringLiteral("同期再生(サウンドが完全に再生された後で運賃切り替え)"),
    QStringLiteral("非同期再生(サウンドを再生しながら運賃切り替え)")};
inline const std::array<QString, 2> kOption7{
    QStringLiteral("同期再生(サウンドが完全に再生された後で放送開始)"),
    QStringLiteral("非同期再生(サウンドを再生しながら放送開始)")};
inline const std::array<QString, 4> kOption2{
    QStringLiteral("常に右記のサウンドを鳴らす"),
    QStringLiteral(
        "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した"
        "列のデータの内容が1～3以外の場合はサウンドは鳴りません）"),
    QStringLiteral("常に右記のサウンドを鳴らす"),
    QStringLiteral("放送データ(*.Tp.csv)"
                   "内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1"
                   "～3以外の場合はサウンドは鳴りません）")};
// Label1(2), the sentence around Combo1.
inline const QString kColumnSentenceHead = QStringLiteral("運賃データの");
inline const QString kColumnSentenceTail = QStringLiteral("列目のデータが、");
// The labels before the slots chosen by a value 1, 2 or 3.
inline const std::array<QString, 3> kValueCases{
    QStringLiteral("「1」の場合"), QStringLiteral("「2」の場合"), QStringLiteral("「3」の場合")};
// The slots of each frame: the slot played always, then those of the values 1, 2 and 3; and
// the indexes of their labels Label1(i).
inline constexpr std::array<int, 4> kStepSlots{7, 8, 9, 10};
inline constexpr std::array<int, 4> kPreAnnounceSlots{3, 4, 5, 6};
inline constexpr std::array<int, 3> kStepValueLabels{3, 4, 5};
inline constexpr std::array<int, 3> kPreAnnounceValueLabels{9, 10, 11};
// The sound slots that exist: txtSelectSound(i) for these i.
inline constexpr std::array<int, 10> kSoundSlots{0, 1, 3, 4, 5, 6, 7, 8, 9, 10};
inline constexpr int kSoundSlotEnd = 11;

// Page 5.
inline const QString kChkUseSeiriPrev = QStringLiteral("整理券プレビュー機能を使用する");
inline const QString kFrame10 = QStringLiteral("整理券プラグイン設定");
inline const QString kLabel2 = QStringLiteral(
    "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：");
// Command11 shows a cross.
inline const QString kForgetPlugin = QStringLiteral("×");
inline const QString kPluginProperties = QStringLiteral("上記プラグインのプロパティ：");
inline const QString kPluginComment = QStringLiteral("上記プラグインの特記事項：");
inline const QString kFrame7 =
    QStringLiteral("日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）");
inline const std::array<QString, 3> kOption4{
    QStringLiteral("システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"),
    QStringLiteral("システムの日付を使用（系統設定した時点の日付を保持）"),
    QStringLiteral("右記の日付に固定")};
inline const QString kHeldDateNote =
    QStringLiteral("系統設定した際の日付が保持され、日付が途中で変わっても次回系"
                   "統設定するまで整理券の日付変更を行いません。");
inline const QString kCommand7 = QStringLiteral("日付選択...");
// The lines of List1: what the plug-in prints, then, with bar codes, how they encode.
inline const QString kCanYes = QStringLiteral("---> 可能");
inline const QString kCanNo = QStringLiteral("---> 不可");
inline const QString kPrintsDate = QStringLiteral("日付の印字 ");
inline const QString kPrintsTime = QStringLiteral("時刻の印字 ");
inline const QString kPrintsRouteNo = QStringLiteral("系統番号の印字 ");
inline const QString kPrintsStopName = QStringLiteral("停名の印字 ");
inline const QString kPrintsBarcode = QStringLiteral("バーコード印字 ");
inline const QString kBarcodeCount = QStringLiteral("バーコード本数 ---> ");
inline const QString kBarcodeScheme = QStringLiteral("バーコード系統方式 ");
inline const QString kSchemeSerial = QStringLiteral("---> 連番式");
inline const QString kSchemeRouteDirection = QStringLiteral("---> 系統番号＋往復フラグ");
inline const QString kRouteRange = QStringLiteral("設定可能な系統範囲 ---> 1 ～ ");
inline const QString kStopRange = QStringLiteral("停留所認識範囲 ---> ");
inline const QString kRangeSeparator = QStringLiteral(" ～ ");
inline const QString kCorpSwitch = QStringLiteral("社名切り替え:");
// Command1's refusal of a file that is not a plug-in.
inline const QString kPluginRejected =
    QStringLiteral("指定したファイルはプラグインでないか、内容が不正です");
inline const QString kPluginLoadError = QStringLiteral("プラグインロードエラー");

// The file choosers' titles and types.
inline const QString kSoundTitle = QStringLiteral("サウンドの選択");
inline const QString kPanelTitle = QStringLiteral("パネル画像の選択");
inline const QString kPluginTitle = QStringLiteral("プラグインの選択");
QList<FileFilter> soundFilter();
QList<FileFilter> panelFilter();
QList<FileFilter> pluginFilter();

// The entries of Combo2, as AddComboItem builds them.
QStringList ticketFormatEntries();
// "1" ... "count".
QStringList numberEntries(int count);
// The entries of the list that holds a field of the option table, as many as the table says;
// none for another field.
QStringList optionListEntries(int field);

} // namespace fareboard::OptionTexts
