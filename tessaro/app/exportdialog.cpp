// SPDX-License-Identifier: MIT
#include "app/exportdialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

namespace {

// Asks where an export should go and, for pictures, how large it should be. ImageExportPath is the
// single rule for picture names: accept uses it to refuse a bad name, Choice to build the result
// and Browse to complete a picked file. The two filter strings are also compared with the dialog's
// answer to learn the chosen format, so both uses must share these constants.
const QString kPngFilter = QStringLiteral("PNG image (*.png)");
const QString kSvgFilter = QStringLiteral("SVG image (*.svg)");

// Created without a parent; the layout it is added to hands it to the dialog.
QSpinBox *SideBox(int value)
{
    auto *box = new QSpinBox;
    box->setRange(kMinImageSide, kMaxImageSide);
    box->setValue(std::clamp(value, kMinImageSide, kMaxImageSide));
    box->setSuffix(" px");
    return box;
}

}  // namespace

// With PNG as fallback, "survey" becomes "survey.png", "survey.svg" stays as it is, and
// "survey.jpg" gives nothing. A dot in the name counts as a suffix, so "site.2" is refused as
// well. A path ending in a slash has no file name and gives nothing.
std::optional<QString> ImageExportPath(const QString &typed, ImageFormat fallback)
{
    const QString path = typed.trimmed();
    const QFileInfo file(path);
    if (path.isEmpty() || file.fileName().isEmpty())
        return std::nullopt;
    if (ImageFormatOf(path) != ImageFormat::Unknown)
        return path;
    if (file.suffix().isEmpty() && fallback != ImageFormat::Unknown)
        return path + "." + SuffixOf(fallback);
    return std::nullopt;
}

CExportImageDialog::CExportImageDialog(const QString &suggestedPath, QSize shownSize,
                                       QWidget *parent)
    : QDialog(parent),
      shownSize(shownSize)
{
    setWindowTitle("Export Image");
    fileEdit = new QLineEdit(suggestedPath);
    fileEdit->setMinimumWidth(360);
    auto *browse = new QPushButton("&Browse...");
    connect(browse, &QPushButton::clicked, this, &CExportImageDialog::Browse);
    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(fileEdit, 1);
    fileRow->addWidget(browse);

    shownSizeButton = new QRadioButton(
        QString("As &shown: %1 x %2 px").arg(shownSize.width()).arg(shownSize.height()));
    shownSizeButton->setChecked(true);
    customSizeButton = new QRadioButton("&Custom:");
    widthBox = SideBox(shownSize.width());
    heightBox = SideBox(shownSize.height());
    // The toggled signal fires only on a change, so the starting state has to be set by hand to
    // match the checked "As shown" button.
    widthBox->setEnabled(false);
    heightBox->setEnabled(false);
    connect(customSizeButton, &QRadioButton::toggled, widthBox, &QWidget::setEnabled);
    connect(customSizeButton, &QRadioButton::toggled, heightBox, &QWidget::setEnabled);
    auto *customRow = new QHBoxLayout;
    customRow->addWidget(customSizeButton);
    customRow->addWidget(widthBox);
    customRow->addWidget(new QLabel("x"));
    customRow->addWidget(heightBox);
    customRow->addStretch(1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Installing the form on the dialog makes the dialog the parent of the widgets in the nested
    // rows too. That puts both radio buttons under one parent, which is what makes them exclude
    // each other.
    auto *form = new QFormLayout(this);
    auto *fileLabel = new QLabel("&File:");
    fileLabel->setBuddy(fileEdit);
    form->addRow(fileLabel, fileRow);
    form->addRow("Size:", shownSizeButton);
    form->addRow("", customRow);
    form->addRow(new QLabel("The file's suffix chooses the format: .png or .svg."));
    form->addRow(buttons);
}

ExportPrompts::ImageChoice CExportImageDialog::Choice() const
{
    // The spin boxes limit a custom size themselves, but the view's size has to be brought into
    // range here: with sides of 1 to 8192, a view of 9000 x 500 gives 8192 x 500.
    const QSize size = customSizeButton->isChecked()
        ? QSize(widthBox->value(), heightBox->value())
        : shownSize.expandedTo({kMinImageSide, kMinImageSide})
              .boundedTo({kMaxImageSide, kMaxImageSide});
    // The empty fallback does not occur after an accepted dialog, because accept applied the same
    // check to the same text.
    return {ImageExportPath(fileEdit->text(), ImageFormat::Png).value_or(QString()), size};
}

void CExportImageDialog::accept()
{
    if (!ImageExportPath(fileEdit->text(), ImageFormat::Png)) {
        QMessageBox::warning(this, windowTitle(),
                             "The file name must end in .png (PNG) or .svg (SVG).");
        // Returning without calling the base class keeps the dialog open, so the name can be
        // corrected.
        return;
    }
    QDialog::accept();
}

void CExportImageDialog::Browse()
{
    const QString current = fileEdit->text().trimmed();
    // Passed by pointer below: it preselects the filter matching the current name and comes back
    // holding the one the user picked.
    QString filter = ImageFormatOf(current) == ImageFormat::Svg ? kSvgFilter : kPngFilter;
    const QString chosen = QFileDialog::getSaveFileName(this, "Export Image", current,
                                                        kPngFilter + ";;" + kSvgFilter, &filter);
    if (chosen.isEmpty())
        return;
    const ImageFormat format = filter == kSvgFilter ? ImageFormat::Svg : ImageFormat::Png;
    // A name with an unusable suffix goes into the edit unchanged, and accept then refuses it with
    // its message.
    fileEdit->setText(ImageExportPath(chosen, format).value_or(chosen));
}

std::optional<ExportPrompts::ImageChoice>
WidgetExportPrompts::ChooseImage(QWidget *parent, const QString &suggestedPath, QSize shownSize)
{
    CExportImageDialog dialog(suggestedPath, shownSize, parent);
    // The dialog is modal and lives on the stack, so its choice must be read before this function
    // returns.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Choice();
}

QString WidgetExportPrompts::ChooseReport(QWidget *parent, const QString &suggestedPath)
{
    QString file = QFileDialog::getSaveFileName(parent, "Export Report", suggestedPath,
                                                "PDF document (*.pdf)");
    // The empty check keeps a cancelled dialog empty, which the caller takes as Cancel; without it
    // the result would be ".pdf". A name that already has some suffix is kept.
    if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
        file += ".pdf";
    return file;
}
