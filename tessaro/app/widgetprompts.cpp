// SPDX-License-Identifier: MIT
#include "app/widgetprompts.h"

#include "app/aboutdlg.h"
#include "app/ipdialog.h"

#include <QFileDialog>
#include <QMessageBox>

namespace {

// Shows the main window's questions, notices and file choices as modal Qt dialogs and turns their
// results into the prompts' own types. The two functions here translate answers and button sets
// into QMessageBox values, and Ask translates the pressed button back. Both file choosers set up
// their dialog and hand it to RunFileDialog, which reports a cancelled dialog as an empty string.
// Each dialog is a local object, so it is gone when the call returns.
QMessageBox::StandardButton ButtonOf(FramePrompts::Answer answer)
{
    switch (answer) {
    case FramePrompts::Answer::Ok: return QMessageBox::Ok;
    case FramePrompts::Answer::Cancel: return QMessageBox::Cancel;
    case FramePrompts::Answer::Yes: return QMessageBox::Yes;
    case FramePrompts::Answer::No: return QMessageBox::No;
    case FramePrompts::Answer::Save: return QMessageBox::Save;
    case FramePrompts::Answer::Discard: return QMessageBox::Discard;
    }
    // Reached only by a value that is none of the enumerators above; NoButton then names no
    // default.
    return QMessageBox::NoButton;
}

QMessageBox::StandardButtons ButtonsOf(FramePrompts::Buttons buttons)
{
    switch (buttons) {
    case FramePrompts::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case FramePrompts::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case FramePrompts::Buttons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case FramePrompts::Buttons::SaveDiscardCancel:
        return QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    }
    // As above, only for a value outside the enumeration; the box still gets a button to close it
    // with.
    return QMessageBox::Ok;
}

// Runs a file dialog with the survey filter, on the folder (the current folder when it is
// empty) with the name proposed.
QString RunFileDialog(QFileDialog &dialog, const QString &folder, const QString &proposedName)
{
    // The constant holds both filters in one string, while setNameFilters wants a list: splitting
    // at ";;" gives the CSV filter and the one for all files.
    dialog.setNameFilters(QString(kSurveyFileFilter).split(";;"));
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (!proposedName.isEmpty())
        dialog.selectFile(proposedName);
    // The list is tested as well as the result, because first() must not be called on an empty
    // list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

}  // namespace

FramePrompts::Answer WidgetPrompts::Ask(QWidget *parent, const QString &text, Buttons buttons,
                                        Answer defaultAnswer)
{
    QMessageBox box(QMessageBox::Question, kBoxTitle, text, ButtonsOf(buttons), parent);
    box.setDefaultButton(ButtonOf(defaultAnswer));
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Save: return Answer::Save;
    case QMessageBox::Discard: return Answer::Discard;
    // Cancel and any result not listed above end here. A box with only Yes and No has no Cancel to
    // report, so its answer becomes No, which callers can handle.
    default: return buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    }
}

void WidgetPrompts::Inform(QWidget *parent, const QString &text, DocumentPrompts::Icon)
{
    // An exclamation and a warning are the same sign here.
    QMessageBox box(QMessageBox::Warning, kBoxTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

QString WidgetPrompts::ChooseFileToOpen(QWidget *parent, const QString &folder)
{
    QFileDialog dialog(parent, "Open");
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, folder, QString());
}

QString WidgetPrompts::ChooseFileToSave(QWidget *parent, const QString &folder,
                                        const QString &defaultName)
{
    QFileDialog dialog(parent, "Save As");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The file need not exist yet, unlike in the dialog for opening.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix("csv");  // added when the typed name has none
    return RunFileDialog(dialog, folder, defaultName);
}

bool WidgetPrompts::EditIpAddress(QWidget *parent, uint32_t &address)
{
    CIpDialog dialog(address, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Assigned only after the dialog was accepted; the return value tells the caller whether to
    // use it.
    address = dialog.Address();
    return true;
}

void WidgetPrompts::ShowAbout(QWidget *parent)
{
    CAboutDlg about(parent);
    about.exec();
}
