// frmOption: the options dialog "オプション" and the options it holds.
#pragma once

#include "core/platform/Choosers.h"
#include "core/platform/OleColor.h"
#include "core/settings/OptionFields.h"
#include "core/settings/OptionNames.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace fareboard {

class BacklightSwitch;
class Clock;
class ColourButton;
class Form1;
class MessageBoxes;
class TicketPreviewPanel;

// The options dialog "オプション": six pages chosen by the buttons at its left. Its controls
// hold the options listed in kOptionFields, which gives each its control, type and default.
// Other code reads and sets the options through the accessors below, never through the
// widgets. The enabling rules of the pages follow every change, from the user or from a
// setter. A setter given what its control cannot hold (a list position outside its list, an
// index the control array lacks, a check state other than 0, 1 or 2) raises AppError 9 and
// changes nothing.
//
// The controls are built when the dialog is first shown, not with it: a session that never
// opens it does not pay for its few hundred widgets at the start. Until then the options are
// kept as values under the very rules of their controls (the same lists, groups and lengths),
// and the controls, once built, take them as if set one by one.
class frmOption : public QDialog {
    Q_OBJECT
public:
    frmOption(Form1& board, Choosers& choosers, Clock& clock, MessageBoxes& messageBoxes,
              QWidget* parent = nullptr);
    ~frmOption() override;

    // The panel whose backlight state SetProp applies again; none: state 0 and no call.
    void setBacklightSwitch(BacklightSwitch* panel);
    // The panel's ticket preview, whose size and operator list a plug-in sets; none: only
    // this page shows the plug-in.
    void setTicketPreviewPanel(TicketPreviewPanel* preview);
    // Writes the ticket-number captions of a format (Combo2's position) and pad (Check2's
    // state) on the board: the model's SeirikenNumSet. None: SetProp skips that step.
    using TicketNumberWriter = std::function<void(int16_t format, int16_t pad)>;
    void setSeirikenNumSet(TicketNumberWriter writer);
    // Shows a folder in the platform's file manager. The default asks the desktop to open it;
    // tests record the call instead.
    using FolderOpener = std::function<void(const QString& folder)>;
    void setFolderOpener(FolderOpener opener);

    // Shows the dialog modally; "OK" applies the options to the board and hides it.
    int showModal();
    // Builds the controls now, as the first showing does; nothing once they are built.
    void ensureControls();
    // However it is shown, the dialog builds its controls first.
    void setVisible(bool visible) override;
    // Applies the options to the board. Running it twice changes nothing more.
    void SetProp();

    // The colour chooser's custom colours, shared by every colour button.
    CustomColors& customColors();

    // One option by its position in kOptionFields: a check box's state, an option button's
    // -1 or 0, a list position, a colour, or a text.
    OptionValue option(int field) const;
    // Sets one option as the user would: -1 (any non-zero) selects an option button and 0
    // clears it, even when that leaves its group without a selection.
    void setOption(int field, const OptionValue& value);
    // Every option, for the settings file.
    OptionInfo GetOptionInfo() const;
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

    // The page shown (0..5), kept between showings.
    int page() const;
    void setPage(int page);

    // Folders.
    QString fareFolder() const;
    void setFareFolder(const QString& folder);
    QString broadcastFolder() const;
    void setBroadcastFolder(const QString& folder);

    // Ticket numbers and panels.
    bool ticketNumbersShown() const;
    void setTicketNumbersShown(bool shown);
    int ticketNumberFormat() const;
    void setTicketNumberFormat(int position);
    int16_t ticketNumberPad() const;
    void setTicketNumberPad(int16_t pad);
    OleColor labelColour(int state) const;
    void setLabelColour(int state, OleColor colour);
    bool individualPanels() const;
    void setIndividualPanels(bool individual);
    bool userPanelChosen(int state) const;
    void setUserPanelChosen(int state, bool user);
    QString panelPath(int state) const;
    void setPanelPath(int state, const QString& path);

    // Fare cells and information numbers; a digit colour set also shows on the preview.
    OleColor digitBackColour() const;
    void setDigitBackColour(OleColor colour);
    OleColor digitUnlitColour() const;
    void setDigitUnlitColour(OleColor colour);
    OleColor digitLitColour() const;
    void setDigitLitColour(OleColor colour);
    bool infoNumberChecked(InfoNumber number) const;
    void setInfoNumberChecked(InfoNumber number, bool checked);
    int infoListPosition(InfoList list) const;
    void setInfoListPosition(InfoList list, int position);

    // Stop-name display.
    OleColor chimeiBackColour() const;
    void setChimeiBackColour(OleColor colour);
    OleColor chimeiForeColour() const;
    void setChimeiForeColour(OleColor colour);
    int chimeiFontMode() const;
    void setChimeiFontMode(int position);
    bool chimeiBold() const;
    void setChimeiBold(bool bold);

    // Sounds: slots 0, 1 and 3..10; any other raises AppError 9.
    QString soundSlot(SoundSlot slot) const;
    void setSoundSlot(SoundSlot slot, const QString& path);
    bool stepSoundAlways() const;
    void setStepSoundAlways(bool always);
    int stepSoundColumnPosition() const;
    void setStepSoundColumnPosition(int position);
    bool stepSoundSync() const;
    void setStepSoundSync(bool sync);
    bool preAnnounceSoundAlways() const;
    void setPreAnnounceSoundAlways(bool always);
    bool preAnnounceSoundSync() const;
    void setPreAnnounceSoundSync(bool sync);

    // Ticket preview.
    bool useTicketPreview() const;
    void setUseTicketPreview(bool use);
    QString ticketPluginPath() const;
    void setTicketPluginPath(const QString& path);
    TicketDateMode ticketDateMode() const;
    void setTicketDateMode(TicketDateMode mode);
    QString fixedTicketDate() const;
    void setFixedTicketDate(const QString& date);

protected:
    // Esc does not close the dialog: the way out is "OK".
    void reject() override {}
    // A window manager may give the dialog a close box all the same: it does what "OK" does.
    void closeEvent(QCloseEvent* event) override;

private:
    struct Controls;

    // Building the controls, page by page (frmOptionPages.cpp).
    void buildControls();
    void buildPageButtons();
    void buildFolderPage(QWidget& page);
    void buildPanelPage(QWidget& page);
    void buildDigitPage(QWidget& page);
    void buildChimeiPage(QWidget& page);
    void buildSoundPage(QWidget& page);
    void buildTicketPage(QWidget& page);
    // The controls of the option fields, by their names (frmOptionFields.cpp).
    void findFieldControls();
    // The control of a field, or AppError 9 for a field the table lacks.
    QWidget* fieldControl(int field) const;
    void setOptions(const OptionInfo& info, int first, int last);
    // An option kept as a value while the controls are not built, under its control's rules.
    void keepOption(int field, const OptionValue& value);
    // Each option button's group in the dialog is its group of the table.
    void checkOptionGroups() const;
    int32_t optionNumber(int field) const;
    QString optionText(int field) const;
    void setOptionNumber(int field, int32_t value);
    void setOptionText(int field, const QString& text);
    // The field of array(index), or AppError 9 when no option is held there.
    static int fieldOf(const char* array, int index);
    // The reactions of the controls: page choice, enabling rules, choosers.
    void connectPages();
    void connectEnablingRules();
    void connectChoosers();
    void connectColourButtons();
    void Command4_Click();

    void GetBtnColor(ColourButton& button);
    QString GetPathString();
    void chooseFile(QLineEdit& target, const QList<FileFilter>& filter, const QString& title);
    void openFolder(const QString& folder);
    void chooseTicketDate();
    void forgetPlugin();
    void choosePlugin();
    void updatePreview();
    // What the ticket page shows of a plug-in: its lines, and its notes when it has them.
    void showPluginPage(const QStringList& lines, const std::optional<QString>& notes);
    // SetProp's steps (SetProp.cpp).
    int selectedBacklight() const;
    void applyLabels(int backlight);
    void applyDigitColours();
    void applyChimei();

    Form1& m_board;
    Choosers& m_choosers;
    Clock& m_clock;
    MessageBoxes& m_messageBoxes;
    BacklightSwitch* m_backlight = nullptr;
    TicketPreviewPanel* m_ticketPreview = nullptr;
    TicketNumberWriter m_seirikenNumSet;
    FolderOpener m_openFolder;
    CustomColors m_customColors{};
    // None until the controls are built; the options, the page and the plug-in's lines are
    // kept here until then.
    std::unique_ptr<Controls> m_controls;
    std::array<QWidget*, kOptionFieldCount> m_fieldControls{};
    OptionInfo m_values;
    int m_page = 0;
    QStringList m_pluginLines;
    QString m_pluginNotes;
};

} // namespace fareboard
