// The about box "About Velorin Tessaro": the maker's logo, the program's version and build,
// and links to the maker's support e-mail and web site. Both addresses are settings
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

// "Velorin Tessaro\nVersion 1.0 (build 1426) <build date and time>", with " [DEBUG]" after
// it in a build with diagnostics.
QString AboutVersionText();
