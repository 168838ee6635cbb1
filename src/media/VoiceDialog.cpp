// VoiceDialog: the voice's controls, their values and the test sentence.
#include "media/VoiceDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>

namespace fareboard {

namespace {

// A slider with the number it stands at beside it.
QSlider* slider(QFormLayout* form, const QString& caption, const QString& name, int low, int high) {
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(name);
    slider->setRange(low, high);
    // A tenth of the range, but at least 1: the division gives 0 for a range under ten, and paging
    // would then not move the slider.
    slider->setPageStep(std::max(1, (high - low) / 10));
    auto* value = new QLabel;
    value->setObjectName(name + QStringLiteral("Value"));
    // Room for four digits from the start, so the slider beside it keeps its width as the number
    // grows or shrinks.
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // valueChanged tells only of later changes, so the starting number is written by hand.
    value->setText(QString::number(slider->value()));
    QObject::connect(slider, &QSlider::valueChanged, value,
                     [value](int v) { value->setText(QString::number(v)); });
    auto* row = new QHBoxLayout;
    row->addWidget(slider, 1);
    row->addWidget(value);
    auto* label = new QLabel(caption);
    // The row holds a layout, not a single widget, so the form cannot pair the caption with the
    // slider by itself.
    label->setBuddy(slider);
    form->addRow(label, row);
    return slider;
}

QComboBox* comboBox(QFormLayout* form, const QString& caption, const QString& name) {
    // Made without a parent: the dialog becomes its owner once the form is added to the dialog's
    // layout.
    auto* box = new QComboBox;
    box->setObjectName(name);
    auto* label = new QLabel(caption);
    label->setBuddy(box);
    form->addRow(label, box);
    return box;
}

// The position of the voice with this file, or -1 when the list has none; showSettings counts on
// the -1 for its fallbacks.
int indexOf(const std::vector<EspeakVoice>& list, const QString& file) {
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].file == file) {
            return int(i);
        }
    }
    return -1;
}

} // namespace

// espeak-ng's voices, then its variants, each shown in a list of its own.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
VoiceDialog::VoiceDialog(const QString& title, const std::vector<EspeakVoice>& voices,
                         const std::vector<EspeakVoice>& variants, const VoiceSettings& settings,
                         Trial trial, QWidget* owner)
    : QDialog(owner), m_voices(voices), m_variants(variants), m_trial(std::move(trial)) {
    setObjectName(QStringLiteral("VoiceDialog"));
    setWindowTitle(title);
    setMinimumWidth(420);

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    m_voice = comboBox(form, VoiceDialogTexts::kVoice, QStringLiteral("cboVoice"));
    // Rows are added in the order of m_voices, so a row's number is also the voice's index there;
    // settings() depends on it.
    for (const EspeakVoice& voice : m_voices) {
        m_voice->addItem(voice.name);
    }
    m_variant = comboBox(form, VoiceDialogTexts::kVariant, QStringLiteral("cboVariant"));
    // The plain entry takes row 0, which puts m_variants[0] at row 1. showSettings and settings()
    // shift by one to match.
    m_variant->addItem(VoiceDialogTexts::kPlainVariant);
    for (const EspeakVoice& variant : m_variants) {
        m_variant->addItem(variant.name);
    }
    m_rate = slider(form, VoiceDialogTexts::kRate, QStringLiteral("sldRate"),
                    VoiceSettings::kMinRate, VoiceSettings::kMaxRate);
    m_pitch = slider(form, VoiceDialogTexts::kPitch, QStringLiteral("sldPitch"),
                     VoiceSettings::kMinPitch, VoiceSettings::kMaxPitch);
    m_volume = slider(form, VoiceDialogTexts::kVolume, QStringLiteral("sldVolume"),
                      VoiceSettings::kMinVolume, VoiceSettings::kMaxVolume);
    m_sample = new QLineEdit(VoiceDialogTexts::kSampleText);
    m_sample->setObjectName(QStringLiteral("txtSample"));
    m_sample->setMaxLength(200);
    auto* sampleLabel = new QLabel(VoiceDialogTexts::kSample);
    sampleLabel->setBuddy(m_sample);
    form->addRow(sampleLabel, m_sample);
    layout->addLayout(form);

    auto* tryRow = new QHBoxLayout;
    auto* test = new QPushButton(VoiceDialogTexts::kTest);
    test->setObjectName(QStringLiteral("cmdTest"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter would press the
    // focused one; this leaves Enter to the OK button.
    test->setAutoDefault(false);
    connect(test, &QPushButton::clicked, this, [this] {
        if (m_trial) {
            // The trial gets what the controls show at that moment, accepted or not. The this-> is
            // needed because the constructor's parameter has the same name as the method.
            m_trial(m_sample->text(), this->settings());
        }
    });
    auto* defaults = new QPushButton(VoiceDialogTexts::kDefaults);
    defaults->setObjectName(QStringLiteral("cmdDefaults"));
    defaults->setAutoDefault(false);
    // Moves the controls alone: the sample sentence stays, and Cancel still dismisses the dialog
    // as rejected.
    connect(defaults, &QPushButton::clicked, this, [this] { showSettings(VoiceSettings{}); });
    tryRow->addWidget(test);
    tryRow->addWidget(defaults);
    tryRow->addStretch(1);
    layout->addLayout(tryRow);

    auto* buttons = new QDialogButtonBox;
    QPushButton* ok = buttons->addButton(VoiceDialogTexts::kOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(VoiceDialogTexts::kCancel, QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    // Accepting stores nothing here; the chosen values are read from the controls through
    // settings().
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // Comes last, since the lists must be filled and the sliders must have their ranges before a
    // value can be shown.
    showSettings(settings);
}

void VoiceDialog::showSettings(const VoiceSettings& settings) {
    // A voice not in the list gives -1, raised to 0, the first voice. With no voices at all the
    // box stays without a selection, which settings() allows for.
    m_voice->setCurrentIndex(std::max(0, indexOf(m_voices, settings.voice)));
    // An unknown variant gives -1 + 1 = 0, the plain entry; the one at index 2 gives row 3.
    m_variant->setCurrentIndex(indexOf(m_variants, settings.variant) + 1);
    // A slider brings a value outside its range to the nearest end, so settings() may return a
    // different number from the one shown here.
    m_rate->setValue(settings.rate);
    m_pitch->setValue(settings.pitch);
    m_volume->setValue(settings.volume);
}

// The reverse of showSettings: rows are turned back into the files of the voice and the variant.
VoiceSettings VoiceDialog::settings() const {
    VoiceSettings settings;
    const int voice = m_voice->currentIndex();
    // The row is -1 when the box is empty, hence the check before indexing.
    settings.voice =
        voice >= 0 && size_t(voice) < m_voices.size() ? m_voices[size_t(voice)].file : QString();
    // Row 0, the plain entry, becomes -1 and so an empty variant; row 3 becomes m_variants[2].
    const int variant = m_variant->currentIndex() - 1;
    settings.variant = variant >= 0 && size_t(variant) < m_variants.size()
                           ? m_variants[size_t(variant)].file
                           : QString();
    settings.rate = m_rate->value();
    settings.pitch = m_pitch->value();
    settings.volume = m_volume->value();
    return settings;
}

} // namespace fareboard
