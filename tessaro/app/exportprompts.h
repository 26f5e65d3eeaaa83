// SPDX-License-Identifier: MIT
// The dialogs of the export commands behind one interface, so that tests can answer them.
#pragma once

#include <QSize>
#include <QString>

#include <optional>

class QWidget;

class ExportPrompts {
public:
    struct ImageChoice {
        QString path;  // ends in .png or .svg
        QSize size;    // each side 1..8192
    };

    virtual ~ExportPrompts() = default;
    // The file and size of the picture, starting from a suggested file and the view's
    // size on screen; nothing when the user cancels.
    virtual std::optional<ImageChoice> ChooseImage(QWidget *parent, const QString &suggestedPath,
                                                   QSize shownSize) = 0;
    // The PDF file of the report, or empty when the user cancels.
    virtual QString ChooseReport(QWidget *parent, const QString &suggestedPath) = 0;
};
