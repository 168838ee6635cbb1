#pragma once

#include "platform/Choosers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The captions, list entries, notes and chooser settings of the options dialog, shared by the
// dialog and its tests. Texts are UTF-8.
namespace fareboard::OptionTexts {

inline constexpr char kCaption[] = "オプション";
inline constexpr char kOk[] = "OK";
inline constexpr char kBrowse[] = "...";

// The page buttons Option1(i) and the frames Frame1(i) they bring to the front.
struct PageText {
    const char* button;
    const char* frame;
};
inline constexpr std::array<PageText, 6> kPages{{
    {"運賃データと　放送用データ", "運賃データと放送用データ"},
    {"パネルと整理券番号表示", "パネルと整理券番号表示"},
    {"デジタル部品と情報用数字", "デジタル部品と情報用数字"},
    {"停名の設定", "停名の設定"},
    {"サウンド", "サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"},
    {"　　整理券　　　プレビュー", "整理券プレビュー"},
}};

// Page 0: Label3(i), Command10(i) for the fare and the broadcast folders.
inline constexpr std::array<const char*, 2> kFolderLabels{
    "運賃データ(*.hy3)のあるフォルダー：", "放送用データ(*****Tp.csv)のあるフォルダー："};
inline constexpr std::array<const char*, 2> kOpenFolderButtons{
    "上記運賃データの場所をエクスプローラで開く", "上記放送用データの場所をエクスプローラで開く"};
inline constexpr char kFolderPrompt[] = "フォルダーを選択してください";

// Page 1.
inline constexpr char kCheck1[] = "整理券番号自動表示機能を使用";
inline constexpr char kLabel4_1[] = "整理券番号のバックライトカラー(文字色)";
inline constexpr std::array<const char*, 3> kBacklightLabels{"OFF：", "ON1：", "ON2："};
inline constexpr char kLabel4_5[] = "整理券番号表示設定";
inline constexpr char kCheck2[] = "数字が1桁の番号は頭に0を付け足す";
inline constexpr char kLabel15[] =
    "※ユーザーパネルに直接番号をデザインしている場合には上記チェックをOFFにしてください。";
inline constexpr char kFrame4[] = "本体パネル";
// Option3(i) by index.
inline constexpr std::array<const char*, 8> kOption3{
    "内蔵しているパネルを自動で割り当てる",
    "個別に設定する",
    "ユーザーパネル",
    "内蔵",
    "内蔵",
    "ユーザーパネル",
    "ユーザーパネル",
    "内蔵",
};
// One frame Frame6(state) per backlight state, with its pair of Option3 buttons.
struct PanelFrame {
    const char* caption;
    int builtIn;
    int user;
};
inline constexpr std::array<PanelFrame, 3> kPanelFrames{{
    {"バックライトOFF時の画像：", 7, 6},
    {"ON1の画像：", 3, 2},
    {"ON2の画像：", 4, 5},
}};
inline constexpr char kLabel5_1[] =
    "※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場合、はみ出"
    "た部分（右・下）が切り取られます。逆に小さいパネルの場合は左上から表示され、余白部分はグレ"
    "ーになりますのでご注意ください。";
// Label12, the highlight behind the first line of that note.
inline constexpr unsigned kLabel12Colour = 0x00FFFF;

// The entries of Combo2: a prefix, one blank and the number of the last cell's label; the
// first entry with a suffix.
struct TicketFormatText {
    const char* prefix;
    int last;
};
inline constexpr std::array<TicketFormatText, 12> kTicketFormats{{
    {"1,2,3...", 40},
    {"0,1,2...", 39},
    {"「なし」、1,2...", 39},
    {"「なし」、2,3...", 40},
    {"「無券」、1,2...", 39},
    {"「無券」、2,3...", 40},
    {"「券なし」、1,2...", 39},
    {"「券なし」、2,3...", 40},
    {"「券無し」、1,2...", 39},
    {"「券無し」、2,3...", 40},
    {"(無地)、1,2...", 39},
    {"(無地)、2,3...", 40},
}};
inline constexpr char kTicketFormatDefaultSuffix[] = " （既定の表示）";

// Page 2.
inline constexpr char kFrame5_0[] =
    "デジタル部品の背景色と文字色（時計つきの場合はこの部分も同色となります）";
inline constexpr std::array<const char*, 3> kDigitColourLabels{"背景色：", "未発光時の文字色：",
                                                               "発光時の文字色："};
inline constexpr char kPreview[] = "プレビュー";
inline constexpr char kFrame5_1[] = "情報用数字の設定";
inline constexpr char kLabel7[] =
    "デジタル数字の桁ずらし、ゼロ埋めの設定は各部品をダブルクリックして設定してください。また、"
    "これら情報用数字は運賃の表示よりも優先されます。";
// The sentences of Check3(0) ... Check3(3): the check box carries the first part, the lists
// Combo4(lists[k]) stand in the gaps, each followed by the next part.
struct InfoSentence {
    const char* head;
    std::array<int, 2> lists; // -1: no second list
    std::array<const char*, 2> tails;
};
inline constexpr std::array<InfoSentence, 4> kInfoSentences{{
    {"停留所の順番（区間・個数）を、", {0, -1}, {"コマ目に表示する。", nullptr}},
    {"整理券番号を、", {1, -1}, {"コマ目に表示する。", nullptr}},
    {"系統番号を、", {2, -1}, {"コマ目に表示する。", nullptr}},
    {"データの", {4, 3}, {"列目の値を、", "コマ目に表示する。"}},
}};
inline constexpr char kCheck3_4[] = "0から数える";

// Page 3.
inline constexpr std::array<const char*, 2> kChimeiColourLabels{"背景色：", "文字色："};
inline constexpr char kLabel9[] = "フォントオプション：";
inline constexpr std::array<const char*, 5> kFontOptions{
    "ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝", "漢字は明朝、それ以外はゴシック",
    "英数字はゴシック、それ以外は明朝"};
inline constexpr char kCheck4[] = "太字（表示の不具合はサポート対象外）";

// Page 4: Label1(0), Label1(1), beside the slots 0 and 1.
inline constexpr std::array<const char*, 2> kTopSoundLabels{"系統設定時のサウンド：",
                                                            "リセット時のサウンド："};
// Option5(0), Option5(1).
inline constexpr std::array<const char*, 2> kOption5{"放送前のサウンド...",
                                                     "送り・戻し時のサウンド..."};
// Frame2(0), Frame2(1).
inline constexpr std::array<const char*, 2> kFrame2{
    "放送前のサウンド：※音声合成放送機能が有効でない場合は以下の設定は意味を持ちません。",
    "送り・戻し時のサウンド"};
inline constexpr char kLabel1_7[] = "「放送前のサウンド」再生時は、停名のスクロールが停止することが"
                                    "ありますので、あらかじめご了承ください。";
inline constexpr char kPlayMethod[] = "再生方法";
inline constexpr std::array<const char*, 2> kOption6{
    "同期再生(サウンドが完全に再生された後で運賃切り替え)",
    "非同期再生(サウンドを再生しながら運賃切り替え)"};
inline constexpr std::array<const char*, 2> kOption7{
    "同期再生(サウンドが完全に再生された後で放送開始)",
    "非同期再生(サウンドを再生しながら放送開始)"};
inline constexpr std::array<const char*, 4> kOption2{
    "常に右記のサウンドを鳴らす",
    "運賃データ(*.hy3)の特定の列のデータから判断して、以下の指定したサウンドを鳴らす（指定した"
    "列のデータの内容が1～3以外の場合はサウンドは鳴りません）",
    "常に右記のサウンドを鳴らす",
    "放送データ(*.Tp.csv)内のフラグから判断して、以下の指定したサウンドを鳴らす（フラグの内容が1"
    "～3以外の場合はサウンドは鳴りません）"};
// Label1(2), the sentence around Combo1.
inline constexpr char kColumnSentenceHead[] = "運賃データの";
inline constexpr char kColumnSentenceTail[] = "列目のデータが、";
// The labels before the slots chosen by a value 1, 2 or 3.
inline constexpr std::array<const char*, 3> kValueCases{"「1」の場合", "「2」の場合",
                                                        "「3」の場合"};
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
inline constexpr char kChkUseSeiriPrev[] = "整理券プレビュー機能を使用する";
inline constexpr char kFrame10[] = "整理券プラグイン設定";
inline constexpr char kLabel2[] =
    "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）：";
// Command11 shows a cross.
inline constexpr char kForgetPlugin[] = "×";
inline constexpr char kPluginProperties[] = "上記プラグインのプロパティ：";
inline constexpr char kPluginComment[] = "上記プラグインの特記事項：";
inline constexpr char kFrame7[] =
    "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）";
inline constexpr std::array<const char*, 3> kOption4{
    "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）",
    "システムの日付を使用（系統設定した時点の日付を保持）", "右記の日付に固定"};
inline constexpr char kHeldDateNote[] =
    "系統設定した際の日付が保持され、日付が途中で変わっても次回系"
    "統設定するまで整理券の日付変更を行いません。";
inline constexpr char kCommand7[] = "日付選択...";
inline constexpr char kDateFormat[] = "yyyy/MM/dd";

// The file choosers' titles and types.
inline constexpr char kSoundTitle[] = "サウンドの選択";
inline constexpr char kPanelTitle[] = "パネル画像の選択";
inline constexpr char kPluginTitle[] = "プラグインの選択";
QList<FileFilter> soundFilter();
QList<FileFilter> panelFilter();
QList<FileFilter> pluginFilter();

// The entries of Combo2, as AddComboItem builds them.
QStringList ticketFormatEntries();
// "1" ... "count".
QStringList numberEntries(int count);

} // namespace fareboard::OptionTexts
