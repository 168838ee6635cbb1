// frmCtlControls: the control panel's controls, by their own names and indexes.
#pragma once

#include <array>

class QAction;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace fareboard {

class DigitWheel;
class EntryFrame;
class FocusRing;
class ReversedScrollBar;

// The controls of the control panel, by their own names and indexes. build() makes them all
// but the digit wheels (buildWheels) on the panel, each at its place of the layout table, in
// its colours and face, in the state the panel starts in (no route, display shown,
// announcements unavailable), Tab going through them column by column, each column from the top.
struct frmCtlControls {
    static frmCtlControls build(QWidget& panel);
    // The digit wheels cost the start a good part of the panel and lie on the frame behind
    // the keypad: they are made when that frame first comes to the front, or when asked.
    void buildWheels();
    bool wheelsBuilt() const { return List2[0] != nullptr; }

    // Route entry: Frame1(1) the keypad, Frame1(0) the digit lists; one lies over the other.
    std::array<EntryFrame*, 2> Frame1{};
    std::array<QPushButton*, 12> CommandButton1{};
    std::array<QPushButton*, 2> Command1{};
    std::array<QLabel*, 3> Label2{};
    QLabel* Label9 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    std::array<DigitWheel*, 5> List2{};
    std::array<DigitWheel*, 3> List3{};
    QWidget* Picture1 = nullptr;

    // Stepping and display erase.
    std::array<QPushButton*, 2> Command2{};
    QPushButton* Check1 = nullptr;

    // Stop-name scrolling and late night.
    QGroupBox* Frame6 = nullptr;
    std::array<QLabel*, 2> Label3{};
    std::array<ReversedScrollBar*, 2> HScroll1{};
    std::array<QLabel*, 2> Label1{};
    QCheckBox* Check2 = nullptr;

    // Backlight.
    QGroupBox* Frame2 = nullptr;
    std::array<QPushButton*, 3> Option4{};
    QButtonGroup* Option4Group = nullptr;

    // Announcements.
    QGroupBox* grpM_Tape = nullptr;
    QPushButton* cmdTapeBack = nullptr;
    QPushButton* cmdTapeNext = nullptr;
    QPushButton* cmdTapeStop = nullptr;
    QPushButton* cmdTapeSet = nullptr;

    // Ticket preview, uncovered when the panel is unfolded.
    QPushButton* Check4 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* picSeirikenPrev = nullptr;
    QComboBox* Combo1 = nullptr;
    QMenu* MnuHide = nullptr;
    QAction* MnuHideCopy = nullptr;

    QPushButton* Command4 = nullptr;
    QPushButton* Command8 = nullptr;

    // The mark around the control that has the keyboard.
    FocusRing* focusRing = nullptr;
};

} // namespace fareboard
