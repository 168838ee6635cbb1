// frmOption: the options dialog "オプション" and the options it holds.
#pragma once

#include "board/OptionsApplier.h"
#include "core/platform/Choosers.h"
#include "core/settings/OptionFields.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace fareboard {

class BacklightSwitch;
class Clock;
class Form1;
class MessageBoxes;
class OptionsModel;
class TicketNumberWriter;
class TicketPreviewPanel;

// What the options dialog calls out to: the choosers, the clock for a date chooser's start,
// the message boxes, and the platform's file manager, which shows a folder.
struct frmOptionServices {
    using FolderOpener = std::function<void(const QString& folder)>;
    Choosers& choosers;
    Clock& clock;
    MessageBoxes& messageBoxes;
    FolderOpener openFolder;
};

// The options dialog "オプション": six pages chosen by the buttons at its left, over the
// options of the model, which hold their values and rules. Each control of an option shows the
// option's value and writes back what the user sets; the choosers set the option, and the
// control follows. The enabling rules of the pages follow every change of their controls, also
// those that come from the model.
//
// The controls are built when the dialog is first shown, not with it: a session that never
// opens it does not pay for its few hundred widgets at the start. Built, they take the
// options' values as if set one by one, so the enabling rules follow.
class frmOption : public QDialog, public OptionsApplier {
    Q_OBJECT
public:
    // The panel's backlight buttons, which SetProp applies again, and its ticket preview,
    // whose size and operator list a plug-in sets; the model's writer of the ticket-number
    // labels.
    frmOption(Form1& board, OptionsModel& options, BacklightSwitch& backlight,
              TicketPreviewPanel& ticketPreview, TicketNumberWriter& ticketNumbers,
              frmOptionServices services, QWidget* parent = nullptr);
    ~frmOption() override;

    // Shows the dialog modally; "OK" applies the options to the board and hides it.
    int showModal();
    // Builds the controls now, as the first showing does; nothing once they are built.
    void ensureControls();
    // However it is shown, the dialog builds its controls first.
    void setVisible(bool visible) override;
    // Applies the display options to the board. Running it twice changes nothing more.
    void SetProp() override;

    // Sets every option from the settings file as if the user had changed it, so the enabling
    // rules follow: the first page's options, then the board's face for the backlight state
    // the panel shows, the digit page and its preview, the rest, and the ticket plug-in. Stops
    // at the first value its control refuses (AppError 9); what was set before stays.
    void SetOptionInfo(const OptionInfo& info);
    // Reads a ticket plug-in and shows what it prints on the ticket page: the lines of List1,
    // its notes, the preview's size and, when it has them, its operator names appended to the
    // panel's list. Returns 2 when read, 0 for an empty path or a file that is not a plug-in,
    // which changes nothing.
    int32_t SetPlgin(const QString& path);

    // The page shown (0..5), kept between showings; another raises AppError 9.
    int page() const;
    void setPage(int page);

protected:
    // Esc does not close the dialog: the way out is "OK".
    void reject() override {}
    // A window manager may give the dialog a close box all the same: it does what "OK" does.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls;
    // What the ticket page shows of the plug-in in use: its lines and notes.
    struct PluginPage {
        QStringList lines;
        QString notes;
    };

    // Building the controls, page by page (frmOptionPages.cpp).
    Controls& builtControls();
    void buildControls();
    void buildPageButtons();
    void buildFolderPage(QWidget& page);
    void buildPanelPage(QWidget& page);
    void buildDigitPage(QWidget& page);
    void buildChimeiPage(QWidget& page);
    void buildSoundPage(QWidget& page);
    void buildTicketPage(QWidget& page);
    // The control of an option field, named after the field's control: it shows the option.
    template <class Control> Control* forField(int field, Control* control);

    // The options in their controls (frmOptionBinding.cpp): each control is of its field's
    // kind, each option group one button group; a control shows a value, and writes back what
    // the user sets.
    void checkFieldControls() const;
    void checkOptionGroups() const;
    void showValue(int field, const OptionValue& value);
    void showOption(int field);
    void connectFieldControls();

    // The reactions of the controls: page choice, enabling rules, choosers.
    void connectPages();
    void connectEnablingRules();
    void connectChoosers();
    void Command4_Click();

    void GetBtnColor(int field);
    QString GetPathString();
    void chooseFile(int field, const QList<FileFilter>& filter, const QString& title);
    void openFolder(const QString& folder);
    void chooseTicketDate();
    void forgetPlugin();
    void choosePlugin();
    void updatePreview();
    // What the ticket page shows of a plug-in: its lines, and its notes when it has them.
    void showPluginPage(const QStringList& lines, const std::optional<QString>& notes);
    void showPluginPage();
    // SetProp's steps (frmOptionSetProp.cpp).
    void applyLabels(int backlight);
    void applyDigitColours();
    void applyChimei();

    Form1& m_board;
    OptionsModel& m_options;
    BacklightSwitch& m_backlight;
    TicketPreviewPanel& m_ticketPreview;
    TicketNumberWriter& m_ticketNumbers;
    frmOptionServices m_services;
    // None until the controls are built; the page and the plug-in's page are kept here.
    std::unique_ptr<Controls> m_controls;
    std::array<QWidget*, kOptionFieldCount> m_fieldControls{};
    int m_page = 0;
    PluginPage m_plugin;
};

} // namespace fareboard
