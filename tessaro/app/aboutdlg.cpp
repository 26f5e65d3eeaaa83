// SPDX-License-Identifier: MIT
#include "app/aboutdlg.h"

#include "app/hyperlink.h"
#include "app/makerlogo.h"
#include "core/version.h"
#include "tessarosourcedate.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

namespace {

// Builds the about box in one go, in the constructor: two per-user settings supply the link texts
// and targets, the two text functions supply the version and licence lines, and nested layouts
// stack them below the painted logo. The logo widget holds no state and repaints its whole fixed
// area on every paint event. The text functions read no settings and need no dialog.
class MakerLogo : public QWidget {
public:
    MakerLogo() { setFixedSize(kMakerLogoSize); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        PaintMakerLogo(painter, rect());
    }
};

QLabel *Text(const QString &text)
{
    auto *label = new QLabel(text);
    // By default QLabel guesses the format, so text that looks like markup would be shown as rich
    // text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

QString AboutVersionText()
{
    // Each single arg fills the lowest marker left, major into %1 and minor into %2; the last call
    // fills %3 to %5 in one pass, so a percent sign inside a build string is not taken for a
    // marker.
    return QStringLiteral("Velorin Tessaro\nVersion %1.%2 (build %3) %4%5")
        .arg(TESSARO_VERSION_MAJOR)
        .arg(TESSARO_VERSION_MINOR)
        .arg(QLatin1String(kTessaroBuildNumber), QLatin1String(TESSARO_SOURCE_TIME),
             QLatin1String(kTessaroDebugMark));
}

QString AboutLicenceText()
{
    return QStringLiteral(TESSARO_COPYRIGHT "\nReleased under the " TESSARO_LICENSE " License.");
}

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Velorin Tessaro"));

    QSettings settings(QStringLiteral("Penholt"), QStringLiteral("Tessaro"));
    settings.beginGroup(QStringLiteral("About"));
    // The default applies only when the key is missing; a stored empty value stays empty.
    const QString email =
        settings.value(QStringLiteral("SupportEmail"), QLatin1String(kDefaultSupportEmail)).toString();
    const QString web =
        settings.value(QStringLiteral("WebAddress"), QLatin1String(kDefaultWebAddress)).toString();

    supportLink = new CHyperLink(email);
    supportLink->SetLinkTarget(QStringLiteral("mailto:") + email);
    supportLink->SetUnderlineMode(CHyperLink::UnderlineAlways);
    companyLink = new CHyperLink(QStringLiteral("Velorin Communications Inc."));
    companyLink->SetLinkTarget(web);
    companyLink->SetUnderlineMode(CHyperLink::UnderlineAlways);

    auto *support = new QHBoxLayout;
    // Without spacing the link sits directly between its parentheses.
    support->setSpacing(0);
    support->addWidget(Text(QStringLiteral("For assistance, contact Velorin Tier 2 Support (")));
    support->addWidget(supportLink);
    support->addWidget(Text(QStringLiteral(")")));
    support->addStretch();

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(companyLink);
    bottom->addStretch();
    bottom->addWidget(buttons);

    // Installing this layout on the dialog gives the dialog ownership of the widgets and layouts
    // added below, which were created without a parent.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new MakerLogo, 0, Qt::AlignHCenter);
    layout->addSpacing(4);
    layout->addWidget(Text(AboutVersionText()));
    layout->addSpacing(8);
    layout->addLayout(support);
    layout->addWidget(Text(QStringLiteral("or your service provider.")));
    layout->addSpacing(6);
    layout->addWidget(Text(AboutLicenceText()));
    layout->addSpacing(6);
    layout->addLayout(bottom);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The button belongs to the dialog by now, so the focus asked for while hidden takes effect
    // once the box is shown.
    ok->setFocus();
}
