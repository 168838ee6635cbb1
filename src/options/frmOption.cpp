#include "options/frmOption.h"

#include "board/Form1.h"
#include "platform/AppError.h"
#include "platform/Clock.h"

namespace fareboard {

struct frmOption::Controls {};

frmOption::frmOption(Form1& board, Choosers& choosers, Clock& clock, QWidget* parent)
    : QDialog(parent), m_board(board), m_choosers(choosers), m_clock(clock),
      m_controls(std::make_unique<Controls>()) {}

frmOption::~frmOption() = default;

void frmOption::setBacklightSwitch(BacklightSwitch* panel) {
    m_backlight = panel;
}
int frmOption::showModal() {
    return exec();
}
void frmOption::SetProp() {}
CustomColors& frmOption::customColors() {
    return m_customColors;
}
int frmOption::page() const {
    return 0;
}
void frmOption::setPage(int) {}
QString frmOption::fareFolder() const {
    return {};
}
void frmOption::setFareFolder(const QString&) {}
QString frmOption::broadcastFolder() const {
    return {};
}
void frmOption::setBroadcastFolder(const QString&) {}
bool frmOption::ticketNumbersShown() const {
    return false;
}
void frmOption::setTicketNumbersShown(bool) {}
int frmOption::ticketNumberFormat() const {
    return 0;
}
void frmOption::setTicketNumberFormat(int) {}
int16_t frmOption::ticketNumberPad() const {
    return 0;
}
void frmOption::setTicketNumberPad(int16_t) {}
OleColor frmOption::labelColour(int) const {
    return 0;
}
void frmOption::setLabelColour(int, OleColor) {}
bool frmOption::individualPanels() const {
    return false;
}
void frmOption::setIndividualPanels(bool) {}
bool frmOption::userPanelChosen(int) const {
    return false;
}
void frmOption::setUserPanelChosen(int, bool) {}
QString frmOption::panelPath(int) const {
    return {};
}
void frmOption::setPanelPath(int, const QString&) {}
OleColor frmOption::digitBackColour() const {
    return 0;
}
void frmOption::setDigitBackColour(OleColor) {}
OleColor frmOption::digitUnlitColour() const {
    return 0;
}
void frmOption::setDigitUnlitColour(OleColor) {}
OleColor frmOption::digitLitColour() const {
    return 0;
}
void frmOption::setDigitLitColour(OleColor) {}
bool frmOption::infoNumberChecked(int) const {
    return false;
}
void frmOption::setInfoNumberChecked(int, bool) {}
int frmOption::infoListPosition(int) const {
    return 0;
}
void frmOption::setInfoListPosition(int, int) {}
OleColor frmOption::chimeiBackColour() const {
    return 0;
}
void frmOption::setChimeiBackColour(OleColor) {}
OleColor frmOption::chimeiForeColour() const {
    return 0;
}
void frmOption::setChimeiForeColour(OleColor) {}
int frmOption::chimeiFontMode() const {
    return -1;
}
void frmOption::setChimeiFontMode(int) {}
bool frmOption::chimeiBold() const {
    return false;
}
void frmOption::setChimeiBold(bool) {}
QString frmOption::soundSlot(int) const {
    return {};
}
void frmOption::setSoundSlot(int, const QString&) {}
bool frmOption::stepSoundAlways() const {
    return false;
}
void frmOption::setStepSoundAlways(bool) {}
int frmOption::stepSoundColumnPosition() const {
    return 0;
}
void frmOption::setStepSoundColumnPosition(int) {}
bool frmOption::stepSoundSync() const {
    return false;
}
void frmOption::setStepSoundSync(bool) {}
bool frmOption::preAnnounceSoundAlways() const {
    return false;
}
void frmOption::setPreAnnounceSoundAlways(bool) {}
bool frmOption::preAnnounceSoundSync() const {
    return false;
}
void frmOption::setPreAnnounceSoundSync(bool) {}
bool frmOption::useTicketPreview() const {
    return false;
}
void frmOption::setUseTicketPreview(bool) {}
QString frmOption::ticketPluginPath() const {
    return {};
}
void frmOption::setTicketPluginPath(const QString&) {}
int frmOption::ticketDateMode() const {
    return 0;
}
void frmOption::setTicketDateMode(int) {}
QString frmOption::fixedTicketDate() const {
    return {};
}
void frmOption::setFixedTicketDate(const QString&) {}

} // namespace fareboard
