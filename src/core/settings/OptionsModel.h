// OptionsModel: the options' values under their controls' rules, and their named reads.
#pragma once

#include "core/platform/Choosers.h"
#include "core/platform/OleColor.h"
#include "core/settings/OptionFields.h"
#include "core/settings/OptionNames.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <cstdint>

namespace fareboard {

// The options of kOptionFields: the one place their values live, under the rules of the
// controls that show them. A list takes a position among its entries or -1 for none; a check
// box 0, 1 or 2 (the grey state a settings file may carry); an option button is selected by
// any non-zero value, which clears the others of its group, and cleared by 0, even when that
// leaves its group without a selection; a text box keeps at most kTextBoxMaxLength
// characters. A value a rule refuses raises AppError 9 and changes nothing. The panel, the
// settings file, the backlight and the options dialog read the options here; the dialog
// shows them and writes back what the user sets.
class OptionsModel : public QObject {
    Q_OBJECT
public:
    // Every option at its default; the fixed ticket date is the day given.
    explicit OptionsModel(QDate today, QObject* parent = nullptr);

    // One option by its field of kOptionFields; a field outside the table raises AppError 9.
    const OptionValue& value(int field) const;
    void setValue(int field, const OptionValue& value);
    int32_t number(int field) const { return value(field).number; }
    void setNumber(int field, int32_t number);
    const QString& text(int field) const { return value(field).text; }
    void setText(int field, const QString& text);

    // Every option, for the settings file.
    const OptionInfo& GetOptionInfo() const { return m_values; }
    // Sets the fields of a run in their order, each as setValue does; stops at the first
    // value refused, keeping those set before it.
    void setValues(const OptionInfo& info, FieldRun run);

    // The colour chooser's custom colours, shared by every colour button.
    CustomColors& customColors() { return m_customColors; }
    const CustomColors& customColors() const { return m_customColors; }

    // Folders.
    QString fareFolder() const;
    void setFareFolder(const QString& folder);
    QString broadcastFolder() const;
    void setBroadcastFolder(const QString& folder);

    // Ticket numbers and panels, by backlight state 0 OFF, 1 ON1, 2 ON2; any other raises
    // AppError 9.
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

    // Fare cells and information numbers.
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

signals:
    // A field took another value; selecting an option button also changes each button of its
    // group that it clears, those first.
    void changed(int field);

private:
    OptionInfo m_values;
    CustomColors m_customColors{};
};

} // namespace fareboard
