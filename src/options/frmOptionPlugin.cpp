// The ticket plug-in of the options' ticket page: reading it, its lines and notes, choosing it.
#include "core/platform/MessageBoxes.h"
#include "core/settings/OptionsModel.h"
#include "core/ticket/mdlSeiriken.h"
#include "options/OptionTexts.h"
#include "options/TicketPreviewPanel.h"
#include "options/frmOption.h"
#include "options/frmOptionControls.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace fareboard {

namespace {

using namespace OptionTexts;

constexpr int32_t kPluginRead = 2;

QString yesNo(bool can) {
    return can ? kCanYes : kCanNo;
}

// What List1 shows of a plug-in: six lines, ten with bar codes.
QStringList capabilityLines(const PlgInfo& info) {
    QStringList lines{kPrintsDate + yesNo(info.CanDate == 1),
                      kPrintsTime + yesNo(info.CanTime == 1),
                      kPrintsRouteNo + yesNo(info.CanRouteNo == 1),
                      kPrintsStopName + yesNo(info.CanStopName == 1),
                      kPrintsBarcode + yesNo(info.CanBarcode == 1)};
    if (info.CanBarcode == 1) {
        lines << kBarcodeCount + QString::number(info.BarcodeCount)
              << kBarcodeScheme + (info.BarcodeScheme == 1 ? kSchemeSerial : kSchemeRouteDirection)
              << kRouteRange + QString::number(info.RouteMax)
              << kStopRange + QString::number(info.StopFrom) + kRangeSeparator +
                     QString::number(info.StopTo);
    }
    lines << kCorpSwitch + yesNo(info.CorpSwitch >= 1);
    return lines;
}

} // namespace

int32_t frmOption::SetPlgin(const QString& path) {
    if (path.isEmpty()) {
        return 0;
    }
    PlgInfo info{};
    if (mdlSeiriken::QN4_GetPlgInfo(path, info) == 0) {
        return 0;
    }
    std::optional<QString> notes;
    mdlSeiriken::QN4_SetPlgComment(path, [&notes](const QString& text) { notes = text; });
    showPluginPage(capabilityLines(info), notes);
    m_ticketPreview.setPreviewSize(QSize(info.PrevWidth, info.PrevHeight));
    if (info.CorpSwitch >= 1) {
        mdlSeiriken::QN4_SetCorpAddList(
            path, [this](const QString& name) { m_ticketPreview.addOperator(name); });
    }
    return kPluginRead;
}

// A plug-in without notes leaves the notes shown before.
void frmOption::showPluginPage(const QStringList& lines, const std::optional<QString>& notes) {
    m_plugin.lines = lines;
    if (notes) {
        m_plugin.notes = *notes;
    }
    showPluginPage();
}

void frmOption::showPluginPage() {
    if (!m_controls) {
        return;
    }
    m_controls->txtPlginComment->setPlainText(m_plugin.notes);
    m_controls->List1->clear();
    m_controls->List1->addItems(m_plugin.lines);
}

// "...": a plug-in read replaces the operator list with its own names; a refused file leaves
// the page and the list of the plug-in still in use as they were.
void frmOption::choosePlugin() {
    const QString path =
        m_services.choosers.Qn3FileDlg(this, 0, pluginFilter(), QString(), kPluginTitle);
    if (path.isEmpty()) {
        return;
    }
    PlgInfo probe{};
    const bool valid = mdlSeiriken::QN4_GetPlgInfo(path, probe) != 0;
    if (valid) {
        m_ticketPreview.clearOperators();
    }
    if (valid && SetPlgin(path) != 0) {
        m_options.setTicketPluginPath(path);
        return;
    }
    m_services.messageBoxes.show(this, kPluginRejected, kPluginLoadError, MessageIcon::Error,
                                 MessageButtons::Ok);
}

} // namespace fareboard
