// SPDX-License-Identifier: MIT
// The about box "About Velorin Tessaro": the maker's logo, the program's version and build,
// links to the maker's support e-mail and web site, and the licence. Both addresses are settings
// (group "About", "SupportEmail" and "WebAddress") with neutral defaults; the box only reads
// them.
#pragma once

#include <QDialog>

class CHyperLink;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr const char *kDefaultWebAddress = "https://www.example.com/";
    static constexpr const char *kDefaultSupportEmail = "support@example.com";

    explicit CAboutDlg(QWidget *parent = nullptr);

    CHyperLink *SupportLink() const { return supportLink; }
    CHyperLink *CompanyLink() const { return companyLink; }

private:
    CHyperLink *supportLink;
    CHyperLink *companyLink;
};

// "Velorin Tessaro\nVersion 2.5 (build 1426) Dec 18 2026 00:18:04": the project's major and
// minor version and the date of the source, with " [DEBUG]" after it in a build with
// diagnostics.
QString AboutVersionText();
// The copyright and licence lines below the support texts.
QString AboutLicenceText();
