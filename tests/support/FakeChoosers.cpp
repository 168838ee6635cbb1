// FakeChoosers: the choosers' calls recorded and answered.
#include "support/FakeChoosers.h"

namespace fareboard::test {

int32_t FakeChoosers::Call_dlg100(QWidget* owner, const DigitLook& look, int16_t keta,
                                  int16_t& zeroMode, int16_t& shift, int16_t& fillZero) {
    // Copies the three values before they can be overwritten below, so the record keeps what the
    // caller passed in.
    const Dlg100Call call{owner, look, keta, {zeroMode, shift, fillZero}};
    m_dlg100Calls.append(call);
    if (m_duringDlg100) {
        m_duringDlg100(call);
    }
    // Preset values are written whatever the answer is, so a test can pair changed values with an
    // answer other than 1.
    if (m_dlg100Values) {
        zeroMode = m_dlg100Values->zeroMode;
        shift = m_dlg100Values->shift;
        fillZero = m_dlg100Values->fillZero;
    }
    return m_dlg100Answer;
}

QString FakeChoosers::Qn3FolderDlg(QWidget*, const QString& title) {
    m_folderCalls.append(title);
    return m_folderResult;
}

QString FakeChoosers::Qn3FileDlg(QWidget* owner, int32_t reserved, const QList<FileFilter>& filter,
                                 const QString& initialName, const QString& title) {
    m_fileCalls.append({owner, reserved, filter, initialName, title});
    return m_fileResult;
}

int32_t FakeChoosers::Qn3ChooseColor(QWidget*, OleColor& colour, CustomColors& custom) {
    // Recorded before the preset replaces it. Both lists grow by one per call, so the same
    // position in each belongs to the same call.
    m_colourCalls.append(colour);
    m_customSeen.append(custom);
    if (m_customResult) {
        custom = *m_customResult;
    }
    // A cancel leaves the caller's colour untouched.
    if (!m_colourResult) {
        return 0;
    }
    colour = *m_colourResult;
    return 1;
}

void FakeChoosers::Call_dlg110(QWidget* owner, int32_t kind, const QString& text) {
    m_versionCalls.append({owner, kind, text});
    // The same callback serves Call_dlg111.
    if (m_duringModal) {
        m_duringModal();
    }
}

int32_t FakeChoosers::Call_dlg111(QWidget*, QDate& date) {
    m_dateCalls.append(date);
    if (m_duringModal) {
        m_duringModal();
    }
    // Read after the callback, which can therefore still choose the date or cancel; a cancel
    // leaves the caller's date as it was.
    if (!m_dateResult) {
        return 0;
    }
    date = *m_dateResult;
    return 1;
}

} // namespace fareboard::test
