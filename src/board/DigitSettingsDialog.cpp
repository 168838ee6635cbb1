// DigitSettingsDialog: the cell's digit settings edited with a live preview of sample values.
#include "board/DigitSettingsDialog.h"

#include "board/M_Degit.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>

namespace fareboard {

namespace {

// Returns a label without a parent; the form row it is added to hands it to the dialog. The
// palette is a copy, so the dimmed colour takes effect only once it is set back on the label.
QLabel* helpLabel(const QString& text) {
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, palette.color(QPalette::PlaceholderText));
    label->setPalette(palette);
    return label;
}

// A spin box's value and the largest it takes, named at each call: passed the other way round
// the value would be clamped without a word.
struct SpinValue {
    int value;
    int maximum;
};

// The range has to be set before the value, because a spin box clamps a value to the range it has
// at that moment. With keta 3, a stored shift of 5 meets the range 0 to 2 and shows as 2. The
// lower bound of zero on the maximum keeps the range valid when keta is 0 and the shift's maximum
// would be -1.
QSpinBox* spinBox(const QString& objectName, SpinValue spin) {
    auto* box = new QSpinBox;
    box->setObjectName(objectName);
    box->setRange(0, std::max(0, spin.maximum));
    box->setValue(spin.value);
    return box;
}

} // namespace

const std::array<int, 4>& DigitSettingsDialog::sampleValues() {
    static constexpr std::array<int, 4> samples{0, -1, 5, 230};
    return samples;
}

DigitSettingsDialog::DigitSettingsDialog(Choosers& choosers, int16_t keta, Values values,
                                         const DigitLook& look, QWidget* parent)
    : QDialog(parent), m_keta(keta), m_initialZeroMode(values.zeroMode) {
    setObjectName(QStringLiteral("DigitSettingsDialog"));
    setWindowTitle(DigitSettingsTexts::kTitle);
    setMinimumWidth(380);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildZeroModes());
    // The button ids are the modes themselves, so a mode outside 0-3 finds no button and leaves
    // the group unchecked; values() then falls back on m_initialZeroMode.
    if (QAbstractButton* button = m_zeroModes->button(values.zeroMode)) {
        button->setChecked(true);
    }

    auto* form = new QFormLayout;
    m_shift = spinBox(QStringLiteral("shift"), {.value = values.shift, .maximum = keta - 1});
    form->addRow(DigitSettingsTexts::kShift, m_shift);
    form->addRow(QString(), helpLabel(DigitSettingsTexts::kShiftHelp));
    m_fillZero = spinBox(QStringLiteral("fillZero"), {.value = values.fillZero, .maximum = keta});
    // A spin box shows its special text in place of its minimum, here 0, which stands for no
    // filling.
    m_fillZero->setSpecialValueText(DigitSettingsTexts::kFillZeroNone);
    form->addRow(DigitSettingsTexts::kFillZero, m_fillZero);
    form->addRow(QString(), helpLabel(DigitSettingsTexts::kFillZeroHelp));
    layout->addLayout(form);

    layout->addWidget(buildPreview(choosers, look));

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(DigitSettingsTexts::kOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(DigitSettingsTexts::kCancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Connected only after every control exists and holds its starting value, since
    // updatePreview() reads all three through values(). The starting values therefore raise no
    // update, and the direct call below draws the first preview.
    connect(m_zeroModes, &QButtonGroup::idToggled, this, [this] { updatePreview(); });
    connect(m_shift, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
    connect(m_fillZero, &QSpinBox::valueChanged, this, [this] { updatePreview(); });
    updatePreview();
}

QWidget* DigitSettingsDialog::buildZeroModes() {
    auto* group = new QGroupBox(DigitSettingsTexts::kZeroModeGroup);
    group->setObjectName(QStringLiteral("zeroModeGroup"));
    auto* layout = new QVBoxLayout(group);
    // A button group is no widget and no layout adopts it, so the dialog is made its parent. It is
    // exclusive by default, which keeps at most one mode checked.
    m_zeroModes = new QButtonGroup(this);
    for (int mode = 0; mode < int(DigitSettingsTexts::kZeroModes.size()); ++mode) {
        auto* button = new QRadioButton(DigitSettingsTexts::kZeroModes[size_t(mode)]);
        button->setObjectName(QStringLiteral("zeroMode%1").arg(mode));
        m_zeroModes->addButton(button, mode);
        layout->addWidget(button);
    }
    return group;
}

QWidget* DigitSettingsDialog::buildPreview(Choosers& choosers, const DigitLook& look) {
    auto* group = new QGroupBox(DigitSettingsTexts::kPreview);
    group->setObjectName(QStringLiteral("previewGroup"));
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < int(sampleValues().size()); ++i) {
        // Created without a parent; adding it to the grid makes the group box its owner.
        // m_previews only refers to it, in the order of sampleValues(), which updatePreview()
        // relies on to pair them by index.
        auto* element = new M_Degit(choosers);
        element->setObjectName(QStringLiteral("preview%1").arg(i));
        element->setUserSet(false);
        element->setLook(look);
        element->setKeta(m_keta);
        m_previews.append(element);
        auto* caption = new QLabel(QString::number(sampleValues()[size_t(i)]));
        caption->setAlignment(Qt::AlignCenter);
        grid->addWidget(element, 0, i, Qt::AlignCenter);
        grid->addWidget(caption, 1, i, Qt::AlignCenter);
    }
    return group;
}

// The result can differ from what was passed in even when the user touches nothing: shift and
// fillZero come back clamped by their spin boxes, while an unknown zeroMode such as 7 comes back
// as 7 because no button is checked. The narrowing loses nothing, as both maxima derive from a
// 16-bit keta.
DigitSettingsDialog::Values DigitSettingsDialog::values() const {
    const int checked = m_zeroModes->checkedId();
    return {checked >= 0 ? int16_t(checked) : m_initialZeroMode, int16_t(m_shift->value()),
            int16_t(m_fillZero->value())};
}

void DigitSettingsDialog::updatePreview() {
    const Values shown = values();
    for (int i = 0; i < m_previews.size(); ++i) {
        M_Degit* element = m_previews[i];
        element->setShift(shown.shift);
        element->setFillZero(shown.fillZero);
        element->setZeroMode(shown.zeroMode);
        // Set after the three settings, so the sample is shown again under the new ones, the same
        // order Form1 uses when it copies settings between cells.
        element->setValue(sampleValues()[size_t(i)]);
    }
}

} // namespace fareboard
