#include "support/FakeChoosers.h"

namespace fareboard::test {

int32_t FakeChoosers::Call_dlg100(QWidget* owner, int16_t keta, int16_t& zeroMode, int16_t& shift,
                                  int16_t& fillZero) {
    const Dlg100Call call{owner, keta, {zeroMode, shift, fillZero}};
    m_dlg100Calls.append(call);
    if (m_duringDlg100) {
        m_duringDlg100(call);
    }
    if (m_dlg100Values) {
        zeroMode = m_dlg100Values->zeroMode;
        shift = m_dlg100Values->shift;
        fillZero = m_dlg100Values->fillZero;
    }
    return m_dlg100Answer;
}

} // namespace fareboard::test
