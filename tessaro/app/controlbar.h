// SPDX-License-Identifier: MIT
// The control bar along the top of the main window: Start/Stop, Reset, the channel range
// (two read-only edits around the range slider), the Step box and the Av/Pk Window edit with
// its up-down arrows, each with its tooltip. On a narrow window the range moves to a second
// row (ControlBarLayout). It only holds the controls; the main window reads them and handles
// their signals.
#pragma once

#include <QWidget>

class CRangeSlider;
class CUpDownEdit;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CControlBar : public QWidget {
    Q_OBJECT
public:
    // Control ids; each control carries its id as the property "controlId".
    static constexpr int IDC_START = 1007;
    static constexpr int IDC_STEP = 1008;
    static constexpr int IDC_RESET = 1009;
    static constexpr int IDC_STEP_LABEL = 1010;
    static constexpr int IDC_RANGE_SLIDER = 1011;
    static constexpr int IDC_RANGE_LABEL = 1012;
    static constexpr int IDC_RANGE_FIRST = 1013;
    static constexpr int IDC_RANGE_LAST = 1014;
    static constexpr int IDC_WINDOW_SPIN = 1015;
    static constexpr int IDC_WINDOW_SIZE = 1016;
    static constexpr int IDC_WINDOW_LABEL = 1017;

    static constexpr int kSliderMinimumWidth = 160;

    explicit CControlBar(QWidget *parent = nullptr);

    // The tooltip of a control id; empty for an id without one.
    static QString ToolTipText(int controlId);
    // How long a tooltip stays up.
    static constexpr int kToolTipDurationMs = 10000;

    QPushButton *const startStop;
    QPushButton *const reset;
    QLineEdit *const rangeFirst;
    CRangeSlider *const rangeSlider;
    QLineEdit *const rangeLast;
    QComboBox *const step;
    // The window size edit (1016) and its up-down control (1015) in one widget.
    CUpDownEdit *const windowSize;
};
