// SPDX-License-Identifier: MIT
#include "app/controlbar.h"

#include "app/controlbarlayout.h"
#include "app/updownedit.h"
#include "core/sessiontypes.h"
#include "rslider/rslider.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

QWidget *WithId(QWidget *control, int id)
{
    control->setProperty("controlId", id);
    const QString tip = CControlBar::ToolTipText(id);
    if (!tip.isEmpty()) {
        control->setToolTip(tip);
        control->setToolTipDuration(CControlBar::kToolTipDurationMs);
    }
    return control;
}

// A read-only, digits-only edit for a channel number.
QLineEdit *ChannelEdit(int value, QWidget *parent)
{
    auto *edit = new QLineEdit(QString::number(value), parent);
    edit->setReadOnly(true);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
    edit->setAlignment(Qt::AlignLeft);
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance("0000") + 12);
    return edit;
}

// Controls side by side that belong together; the bar moves them as one.
QHBoxLayout *Group(std::initializer_list<QWidget *> controls)
{
    auto *group = new QHBoxLayout;
    group->setContentsMargins(0, 0, 0, 0);
    group->setSpacing(6);
    for (QWidget *control : controls)
        group->addWidget(control);
    return group;
}

}  // namespace

CControlBar::CControlBar(QWidget *parent)
    : QWidget(parent),
      startStop(new QPushButton("Start", this)),
      reset(new QPushButton("Reset", this)),
      rangeFirst(ChannelEdit(kFirstChannel, this)),
      rangeSlider(new CRangeSlider(this)),
      rangeLast(ChannelEdit(kLastChannel, this)),
      step(new QComboBox(this)),
      windowSize(new CUpDownEdit(kMinWindowSize, kMaxWindowSize, kDefaultWindowSize, this))
{
    auto *rangeLabel = new QLabel("Range", this);
    auto *stepLabel = new QLabel("Step", this);
    auto *windowLabel = new QLabel("Av/Pk Window", this);
    WithId(startStop, IDC_START);
    WithId(reset, IDC_RESET);
    WithId(rangeLabel, IDC_RANGE_LABEL);
    WithId(rangeFirst, IDC_RANGE_FIRST);
    WithId(rangeSlider, IDC_RANGE_SLIDER);
    WithId(rangeLast, IDC_RANGE_LAST);
    WithId(stepLabel, IDC_STEP_LABEL);
    WithId(step, IDC_STEP);
    WithId(windowLabel, IDC_WINDOW_LABEL);
    WithId(windowSize, IDC_WINDOW_SIZE);

    // Clicking a button of the bar leaves the keyboard focus where it was (in the view),
    // as on a tool bar; Tab still reaches them.
    startStop->setFocusPolicy(Qt::TabFocus);
    reset->setFocusPolicy(Qt::TabFocus);
    rangeSlider->setAccessibleName("Range");
    // Long enough to pick single channels of the 251 with the mouse; below that the bar
    // gives the range a row of its own.
    rangeSlider->setMinimumWidth(kSliderMinimumWidth);

    step->setEditable(true);
    step->setInsertPolicy(QComboBox::NoInsert);  // a typed step is used, not added as an item
    step->addItems({"1", "2", "5", "10"});
    step->setCurrentIndex(0);
    step->setMinimumContentsLength(3);

    auto *layout = new ControlBarLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->AddGroup(Group({startStop, reset}));
    QHBoxLayout *range = Group({rangeLabel, rangeFirst, rangeSlider, rangeLast});
    range->setStretchFactor(rangeSlider, 1);
    layout->AddGroup(range, true);
    layout->AddGroup(Group({stepLabel, step}));
    layout->AddGroup(Group({windowLabel, windowSize}));
}

QString CControlBar::ToolTipText(int controlId)
{
    switch (controlId) {
    case IDC_START:
        return "Start and stop scanning";
    case IDC_STEP:
    case IDC_STEP_LABEL:
        return "Set the scan step size\n1 = Scan every channel\n2 = Scan every second channel\netc...";
    case IDC_RESET:
        return "Clear data";
    case IDC_RANGE_SLIDER:
    case IDC_RANGE_LABEL:
    case IDC_RANGE_FIRST:
    case IDC_RANGE_LAST:
        return "Set the scan range\nThe range sliders set the minimum and maximum channels to scan";
    case IDC_WINDOW_SPIN:
    case IDC_WINDOW_SIZE:
    case IDC_WINDOW_LABEL:
        return "Set the Average / Peak window size\nSets the number of scans used for the moving "
               "window of measurements used to calculate peak and mean RSSI values";
    default:
        return QString();
    }
}
