// SPDX-License-Identifier: MIT
// File > Properties: the survey's parameters (those read from its file, or those of the
// survey being taken) in a read-only table of keys and values, in their order.
#pragma once

#include "core/param.h"

#include <QDialog>

#include <vector>

class QTableWidget;
class SurveyStore;

// What the dialog lists: every parameter of the survey; for one read from a file, the
// file's own, without the three that the reset before the import seeded.
std::vector<cParam> ShownProperties(const SurveyStore &store);

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit PropertiesDialog(const std::vector<cParam> &params, QWidget *parent = nullptr);

    const QTableWidget &Table() const { return *table; }

private:
    QTableWidget *table;
};
