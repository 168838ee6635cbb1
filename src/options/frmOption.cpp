// frmOption: the options dialog's window, "OK", its choosers and the restoring of the options.
#include "options/frmOption.h"

#include "board/Form1.h"
#include "board/M_Degit.h"
#include "core/platform/AppError.h"
#include "core/platform/Clock.h"
#include "core/settings/OptionsModel.h"
#include "options/BacklightSwitch.h"
#include "options/OptionTexts.h"
#include "options/frmOptionControls.h"
#include "platform/WindowPlacement.h"
#include "widgets/ColourButton.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QWindow>

namespace fareboard {

namespace {

using namespace OptionTexts;

constexpr QSize kDialogSize{638, 374};
constexpr QRgb kBackground = 0xC0C0C0;
constexpr QRgb kDisabledText = 0x808080;
constexpr int kFontPixels = 12;

void setEnabledAndShown(QWidget& widget, bool on) {
    widget.setEnabled(on);
    widget.setVisible(on);
}

// SetOptionInfo's order: the first page, then (after the backlight) the digit page, then (after
// the preview) the rest, each play method set before the choice of sound that goes with it.
constexpr FieldRun kFirstPage{optionField("Text2(0)"), optionField("txtSelectPanel(2)")};
constexpr FieldRun kDigitPage{optionField("Command8(0)"), optionField("Combo4(3)")};
constexpr std::array<FieldRun, 7> kAfterPreview{{
    {optionField("Command9(0)"), optionField("txtSelectSound(1)")},
    {optionField("Option6(0)"), optionField("Option6(1)")},
    {optionField("Option2(0)"), optionField("Option2(1)")},
    {optionField("txtSelectSound(7)"), optionField("txtSelectSound(10)")},
    {optionField("Option7(0)"), optionField("Option7(1)")},
    {optionField("Option2(2)"), optionField("Option2(3)")},
    {optionField("txtSelectSound(3)"), optionField("Label10")},
}};

// The runs set every field once.
consteval bool setsEveryFieldOnce() {
    std::array<int, kOptionFieldCount> times{};
    auto count = [&times](FieldRun run) {
        for (int field = run.first; field <= run.last; ++field) {
            ++times[size_t(field)];
        }
    };
    count(kFirstPage);
    count(kDigitPage);
    for (const FieldRun& run : kAfterPreview) {
        count(run);
    }
    for (int n : times) {
        if (n != 1) {
            return false;
        }
    }
    return true;
}
static_assert(setsEveryFieldOnce());

} // namespace

frmOption::frmOption(Form1& board, OptionsModel& options, BacklightSwitch& backlight,
                     TicketPreviewPanel& ticketPreview, TicketNumberWriter& ticketNumbers,
                     frmOptionServices services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_board(board),
      m_options(options), m_backlight(backlight), m_ticketPreview(ticketPreview),
      m_ticketNumbers(ticketNumbers), m_services(std::move(services)) {
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(kCaption);
    setModal(true);
    setFixedSize(kDialogSize);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(kBackground));
    grey.setColor(QPalette::Button, QColor(kBackground));
    // Disabled captions in the classic dark grey: the lighter default vanishes on this grey.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        grey.setColor(QPalette::Disabled, role, QColor(kDisabledText));
    }
    setPalette(grey);
    setAutoFillBackground(true);
    QFont face(QStringLiteral("IPAPGothic"));
    face.setPixelSize(kFontPixels);
    setFont(face);
}

frmOption::~frmOption() = default;

// The controls start at their defaults, on which the enabling rules were laid out, and then
// take the options' values, as if set one by one; only then do they write back to the options.
void frmOption::ensureControls() {
    if (m_controls) {
        return;
    }
    m_controls = std::make_unique<Controls>();
    buildControls();
    checkFieldControls();
    checkOptionGroups();
    connectPages();
    connectEnablingRules();
    connectChoosers();
    connect(m_controls->Command4, &QPushButton::clicked, this, &frmOption::Command4_Click);

    const OptionInfo defaults = defaultOptionInfo(QString());
    for (int field = 0; field < kOptionFieldCount; ++field) {
        showValue(field, defaults[size_t(field)]);
    }
    for (int field = 0; field < kOptionFieldCount; ++field) {
        showOption(field);
    }
    connectFieldControls();
    m_controls->M_Degit1->setDegitSize(0);
    m_controls->M_Degit1->setValue(123);
    updatePreview();
    setPage(m_page);
    showPluginPage();
}

void frmOption::setVisible(bool visible) {
    if (visible) {
        ensureControls();
    }
    QDialog::setVisible(visible);
}

int frmOption::showModal() {
    builtControls().Option1[size_t(page())]->setFocus();
    // Beside the board, whose cells and face the options change.
    placeBeside(*this, m_board);
    // Without an owner of its own the dialog belongs to the board, which keeps it out of the
    // task bar and above the board.
    if (!parentWidget() && m_board.windowHandle()) {
        winId();
        windowHandle()->setTransientParent(m_board.windowHandle());
    }
    return exec();
}

void frmOption::Command4_Click() {
    SetProp();
    done(QDialog::Accepted);
}

void frmOption::closeEvent(QCloseEvent* event) {
    if (isVisible()) {
        Command4_Click();
    }
    event->setAccepted(!isVisible());
}

void frmOption::SetOptionInfo(const OptionInfo& info) {
    m_options.setValues(info, kFirstPage);
    // The board shows the face the stored panel choice gives the panel's backlight state.
    m_backlight.Option4_Click(m_backlight.selectedBacklight());
    m_options.setValues(info, kDigitPage);
    updatePreview();
    for (const FieldRun& run : kAfterPreview) {
        m_options.setValues(info, run);
    }
    SetPlgin(m_options.ticketPluginPath());
}

int frmOption::page() const {
    return m_controls ? m_controls->pages->currentIndex() : m_page;
}

void frmOption::setPage(int page) {
    if (page < 0 || size_t(page) >= kPages.size()) {
        throw AppError(ErrorNumber::SubscriptOutOfRange);
    }
    m_page = page;
    if (m_controls) {
        m_controls->Option1[size_t(page)]->setChecked(true);
    }
}

void frmOption::connectPages() {
    Controls& c = *m_controls;
    for (int i = 0; i < int(c.Option1.size()); ++i) {
        connect(c.Option1[size_t(i)], &QPushButton::toggled, this, [&c, i](bool on) {
            if (on) {
                c.pages->setCurrentIndex(i);
            }
        });
    }
    for (int i = 0; i < int(c.Option5.size()); ++i) {
        connect(c.Option5[size_t(i)], &QPushButton::toggled, this, [&c, i](bool on) {
            if (on) {
                c.soundFrames->setCurrentIndex(i);
            }
        });
    }
}

// Each rule follows its control's every change, whether the user made it or the options did.
void frmOption::connectEnablingRules() {
    Controls& c = *m_controls;
    connect(c.Check1, &QCheckBox::toggled, c.Frame3, &QWidget::setEnabled);
    connect(c.Check3[0], &QCheckBox::toggled, this, [&c](bool on) {
        c.Combo4[0]->setEnabled(on);
        c.Check3[4]->setEnabled(on);
    });
    connect(c.Check3[1], &QCheckBox::toggled, c.Combo4[1], &QWidget::setEnabled);
    connect(c.Check3[2], &QCheckBox::toggled, c.Combo4[2], &QWidget::setEnabled);
    connect(c.Check3[3], &QCheckBox::toggled, this, [&c](bool on) {
        c.Combo4[3]->setEnabled(on);
        c.Combo4[4]->setEnabled(on);
    });
    // The picture frames depend only on whether the automatic choice is selected.
    connect(c.Option3[0], &QRadioButton::toggled, this, [&c](bool automatic) {
        for (QGroupBox* panel : c.Frame6) {
            setEnabledAndShown(*panel, !automatic);
        }
    });
    connect(c.chkUseSeiriPrev, &QCheckBox::toggled, this, [&c](bool on) {
        setEnabledAndShown(*c.Frame10, on);
        setEnabledAndShown(*c.Frame7, on);
    });
}

// The choosers set the options; the controls show what they set.
void frmOption::connectChoosers() {
    Controls& c = *m_controls;
    for (size_t i = 0; i < c.Command3.size(); ++i) {
        const int field = kFolderFields[i];
        connect(c.Command3[i], &QPushButton::clicked, this, [this, field] {
            const QString folder = GetPathString();
            if (!folder.isEmpty()) {
                m_options.setText(field, folder);
            }
        });
        connect(c.Command10[i], &QPushButton::clicked, this,
                [this, field] { openFolder(m_options.text(field)); });
    }
    for (int slot : kSoundSlots) {
        connect(c.cmdSelectSound[size_t(slot)], &QPushButton::clicked, this, [this, slot] {
            chooseFile(kSoundSlotFields[size_t(slot)], soundFilter(), kSoundTitle);
        });
    }
    for (size_t state = 0; state < c.Command6.size(); ++state) {
        connect(c.Command6[state], &QPushButton::clicked, this,
                [this, state] { chooseFile(kPanelPathFields[state], panelFilter(), kPanelTitle); });
    }
    for (int field = 0; field < kOptionFieldCount; ++field) {
        if (kOptionFields[size_t(field)].type == FieldType::Colour) {
            connect(static_cast<ColourButton*>(m_fieldControls[size_t(field)]),
                    &QPushButton::clicked, this, [this, field] { GetBtnColor(field); });
        }
    }
    connect(c.Command7, &QPushButton::clicked, this, &frmOption::chooseTicketDate);
    connect(c.Command1, &QPushButton::clicked, this, &frmOption::choosePlugin);
    connect(c.Command11, &QPushButton::clicked, this, &frmOption::forgetPlugin);
}

// A colour option's button: the chooser starts from the option's colour and, confirmed, sets
// it; the custom colours may change either way.
void frmOption::GetBtnColor(int field) {
    OleColor colour = OleColor(m_options.number(field));
    if (m_services.choosers.Qn3ChooseColor(this, colour, m_options.customColors()) != 0) {
        m_options.setNumber(field, int32_t(colour));
    }
}

QString frmOption::GetPathString() {
    return m_services.choosers.Qn3FolderDlg(this, kFolderPrompt);
}

void frmOption::chooseFile(int field, const QList<FileFilter>& filter, const QString& title) {
    const QString path = m_services.choosers.Qn3FileDlg(this, 0, filter, QString(), title);
    if (!path.isEmpty()) {
        m_options.setText(field, path);
    }
}

// Only a folder that exists goes to the file manager: handing it any other path could open a
// document or start a program, which is not what the button is for. Failures are ignored.
void frmOption::openFolder(const QString& folder) {
    const QFileInfo info(folder);
    if (folder.isEmpty() || !info.isDir()) {
        return;
    }
    m_services.openFolder(info.absoluteFilePath());
}

void frmOption::chooseTicketDate() {
    QDate date = QDate::fromString(m_options.fixedTicketDate(), kTicketDateFormat);
    if (!date.isValid()) {
        date = m_services.clock.now().date();
    }
    if (m_services.choosers.Call_dlg111(this, date) != 0 && date.isValid()) {
        m_options.setFixedTicketDate(QStringLiteral("%1/%2/%3")
                                         .arg(date.year())
                                         .arg(date.month(), 2, 10, QLatin1Char('0'))
                                         .arg(date.day(), 2, 10, QLatin1Char('0')));
    }
}

void frmOption::forgetPlugin() {
    m_options.setTicketPluginPath(QString());
    m_plugin = {};
    showPluginPage();
}

// The preview shows the digit colours of the options.
void frmOption::updatePreview() {
    if (!m_controls) {
        return;
    }
    M_Degit& preview = *m_controls->M_Degit1;
    preview.setBackColor(m_options.digitBackColour());
    preview.setBaseForeColor(m_options.digitUnlitColour());
    preview.setDegitForeColor(m_options.digitLitColour());
}

} // namespace fareboard
