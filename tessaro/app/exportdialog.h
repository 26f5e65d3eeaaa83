// SPDX-License-Identifier: MIT
// The export commands' dialogs on widgets: a small dialog for the picture's file and size,
// and a file dialog for the report.
#pragma once

#include "app/exportprompts.h"
#include "display/viewexport.h"

#include <QDialog>

class QLineEdit;
class QRadioButton;
class QSpinBox;

// The picture's file as typed: kept when it ends in .png or .svg, given the suffix of
// `fallback` when its name has none; nothing when it is empty or names another format.
std::optional<QString> ImageExportPath(const QString &typed, ImageFormat fallback);

// "Export Image": the file (with a Browse... button) and the size, the view's size on
// screen or one typed in, each side 1..8192.
class CExportImageDialog : public QDialog {
    Q_OBJECT
public:
    CExportImageDialog(const QString &suggestedPath, QSize shownSize, QWidget *parent = nullptr);

    // The choice once the dialog was accepted.
    ExportPrompts::ImageChoice Choice() const;

    QLineEdit *fileEdit = nullptr;
    QRadioButton *shownSizeButton = nullptr;
    QRadioButton *customSizeButton = nullptr;
    QSpinBox *widthBox = nullptr;
    QSpinBox *heightBox = nullptr;

    void accept() override;

private:
    void Browse();

    QSize shownSize;
};

class WidgetExportPrompts : public ExportPrompts {
public:
    std::optional<ImageChoice> ChooseImage(QWidget *parent, const QString &suggestedPath,
                                           QSize shownSize) override;
    QString ChooseReport(QWidget *parent, const QString &suggestedPath) override;
};
