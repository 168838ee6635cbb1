// frmOption's controls, by their names and indexes.
#pragma once

#include "options/frmOption.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace fareboard {

class ColourButton;
class M_Degit;

// The controls of the dialog, by their names and indexes; the widgets belong to the dialog.
// Indexes that a control array does not have stay null (txtSelectSound(2)).
struct frmOption::Controls {
    // Page buttons and pages.
    std::array<QPushButton*, 6> Option1{};
    QButtonGroup* pageGroup = nullptr;
    QStackedWidget* pages = nullptr;
    std::array<QGroupBox*, 6> Frame1{};
    QPushButton* Command4 = nullptr;

    // Page 0: folders.
    std::array<QLineEdit*, 2> Text2{};
    std::array<QPushButton*, 2> Command3{};
    std::array<QPushButton*, 2> Command10{};

    // Page 1: panels and ticket numbers.
    QCheckBox* Check1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    std::array<ColourButton*, 3> Command5{};
    QComboBox* Combo2 = nullptr;
    QCheckBox* Check2 = nullptr;
    std::array<QRadioButton*, 8> Option3{};
    std::array<QGroupBox*, 3> Frame6{};
    std::array<QLineEdit*, 3> txtSelectPanel{};
    std::array<QPushButton*, 3> Command6{};

    // Page 2: digit colours and information digits.
    std::array<ColourButton*, 3> Command8{};
    M_Degit* M_Degit1 = nullptr;
    std::array<QCheckBox*, 5> Check3{};
    std::array<QComboBox*, 5> Combo4{};

    // Page 3: stop-name display.
    std::array<ColourButton*, 2> Command9{};
    QComboBox* Combo3 = nullptr;
    QCheckBox* Check4 = nullptr;

    // Page 4: sounds.
    std::array<QLineEdit*, 11> txtSelectSound{};
    std::array<QPushButton*, 11> cmdSelectSound{};
    std::array<QPushButton*, 2> Option5{};
    QStackedWidget* soundFrames = nullptr;
    std::array<QGroupBox*, 2> Frame2{};
    std::array<QRadioButton*, 4> Option2{};
    std::array<QRadioButton*, 2> Option6{};
    std::array<QRadioButton*, 2> Option7{};
    QComboBox* Combo1 = nullptr;

    // Page 5: ticket preview.
    QCheckBox* chkUseSeiriPrev = nullptr;
    QGroupBox* Frame10 = nullptr;
    QLineEdit* txtSeiriPlgDir = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command11 = nullptr;
    QListWidget* List1 = nullptr;
    QPlainTextEdit* txtPlginComment = nullptr;
    QGroupBox* Frame7 = nullptr;
    std::array<QRadioButton*, 3> Option4{};
    QButtonGroup* dateModeGroup = nullptr;
    QLabel* Label10 = nullptr;
    QPushButton* Command7 = nullptr;
};

} // namespace fareboard
