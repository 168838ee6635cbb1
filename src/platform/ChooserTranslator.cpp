// ChooserTranslator: Japanese for Qt's own file and colour dialogs.
#include "platform/ChooserTranslator.h"

#include <QCoreApplication>
#include <QEvent>

#include <array>
#include <cstring>

namespace fareboard {

namespace {

// Looks up Japanese captions in a fixed table and puts them in force while a chooser's dialog is
// open. ChooserTranslation registers its ChooserTranslator with the application, Qt then calls
// translate() for each caption it needs, and the destructor takes the translator out again. The
// table is constant, so the install state is all that changes.
struct Translation {
    // The class name Qt passes along with the text. The same words under another context do not
    // match: "Open" is found for QPlatformTheme but not for QFileDialog.
    const char* context;
    // Qt's English text byte for byte, with its ampersand, colon and %1: "&Delete" matches,
    // "Delete" would not.
    const char* source;
    // Keeps the %1 of its source, since the caller fills it in after the lookup.
    const char16_t* japanese;
};

// The captions that the choosers set themselves (their accept, cancel and name labels) are
// not here: ChooserTexts has them.
constexpr std::array kTranslations{
    Translation{"QPlatformTheme", "OK", u"OK"},
    Translation{"QPlatformTheme", "Cancel", u"キャンセル"},
    Translation{"QPlatformTheme", "Open", u"開く"},

    Translation{"QFileDialog", "Back", u"戻る"},
    Translation{"QFileDialog", "Go back", u"前の場所に戻る"},
    Translation{"QFileDialog", "Forward", u"進む"},
    Translation{"QFileDialog", "Go forward", u"次の場所に進む"},
    Translation{"QFileDialog", "Parent Directory", u"上のフォルダー"},
    Translation{"QFileDialog", "Go to the parent directory", u"一つ上のフォルダーへ移動"},
    Translation{"QFileDialog", "Create New Folder", u"新しいフォルダーの作成"},
    Translation{"QFileDialog", "Create a New Folder", u"新しいフォルダーを作成"},
    Translation{"QFileDialog", "List View", u"一覧"},
    Translation{"QFileDialog", "Change to list view mode", u"一覧表示に切り替え"},
    Translation{"QFileDialog", "Detail View", u"詳細"},
    Translation{"QFileDialog", "Change to detail view mode", u"詳細表示に切り替え"},
    Translation{"QFileDialog", "Sidebar", u"サイドバー"},
    Translation{"QFileDialog", "List of places and bookmarks", u"場所とブックマーク"},
    Translation{"QFileDialog", "Files", u"ファイル"},
    Translation{"QFileDialog", "All Files (*)", u"すべてのファイル (*)"},
    Translation{"QFileDialog", "Directories", u"フォルダー"},
    Translation{"QFileDialog", "&Rename", u"名前の変更(&R)"},
    Translation{"QFileDialog", "&Delete", u"削除(&D)"},
    Translation{"QFileDialog", "Show &hidden files", u"隠しファイルを表示(&H)"},
    Translation{"QFileDialog", "&New Folder", u"新しいフォルダー(&N)"},
    Translation{"QFileDialog", "New Folder", u"新しいフォルダー"},

    Translation{"QFileSystemModel", "Computer", u"コンピューター"},
    Translation{"QFileSystemModel", "Name", u"名前"},
    Translation{"QFileSystemModel", "Size", u"サイズ"},
    Translation{"QFileSystemModel", "Type", u"種類"},
    Translation{"QFileSystemModel", "Date Modified", u"更新日時"},
    Translation{"QAbstractFileIconProvider", "Drive", u"ドライブ"},
    Translation{"QAbstractFileIconProvider", "Folder", u"フォルダー"},
    Translation{"QAbstractFileIconProvider", "File", u"ファイル"},
    Translation{"QAbstractFileIconProvider", "%1 File", u"%1 ファイル"},

    Translation{"QColorDialog", "Select Color", u"色の設定"},
    Translation{"QColorDialog", "Hu&e:", u"色相(&E)："},
    Translation{"QColorDialog", "&Sat:", u"彩度(&S)："},
    Translation{"QColorDialog", "&Val:", u"明度(&V)："},
    Translation{"QColorDialog", "&Red:", u"赤(&R)："},
    Translation{"QColorDialog", "&Green:", u"緑(&G)："},
    Translation{"QColorDialog", "Bl&ue:", u"青(&U)："},
    Translation{"QColorDialog", "A&lpha channel:", u"不透明度(&L)："},
    Translation{"QColorDialog", "&HTML:", u"&HTML："},
    Translation{"QColorDialog", "&Basic colors", u"基本色(&B)"},
    Translation{"QColorDialog", "&Custom colors", u"作成した色(&C)"},
    Translation{"QColorDialog", "&Add to Custom Colors", u"作成した色に追加(&A)"},
    Translation{"QColorDialog", "&Pick Screen Color", u"画面から色を取る(&P)"},
};

} // namespace

// Scans the table from the top and returns the first entry whose context and source both match.
// The disambiguation and the plural count are ignored, so one pair has one Japanese text.
QString ChooserTranslator::translate(const char* context, const char* sourceText, const char*,
                                     int) const {
    // strcmp needs real strings, so a null pointer counts as a text not found.
    if (!context || !sourceText) {
        return {};
    }
    for (const Translation& entry : kTranslations) {
        if (std::strcmp(entry.context, context) == 0 &&
            std::strcmp(entry.source, sourceText) == 0) {
            return QString::fromUtf16(entry.japanese);
        }
    }
    // A null string, not an empty one, tells Qt to ask the next translator.
    return {};
}

ChooserTranslation::ChooserTranslation() {
    // Without an application there is nothing to install into; m_installed then stays false and
    // the destructor does nothing.
    if (QCoreApplication::instance()) {
        m_installed = QCoreApplication::installTranslator(&m_translator);
        // The windows are told of the new texts by posted events: deliver them now, before
        // a dialog sets captions of its own that a late one would set back to Qt's.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    }
}

// The choosers declare this object before their dialog, so the dialog is destroyed first and has
// the Japanese texts for its whole life.
ChooserTranslation::~ChooserTranslation() {
    // The application may have ended since the constructor ran, so it is checked again.
    if (m_installed && QCoreApplication::instance()) {
        // Qt holds only a pointer to m_translator, so it is taken out before the member is
        // destroyed.
        QCoreApplication::removeTranslator(&m_translator);
    }
}

} // namespace fareboard
