// SPDX-License-Identifier: MIT
// The IP address dialog, the about box and the hyperlink control. Nothing here connects to
// any address or opens a browser: links go to an opener of the test's own.
#include "widgettesting.h"

#include "app/aboutdlg.h"
#include "app/hyperlink.h"
#include "app/ipdialog.h"
#include "tessarosourcedate.h"
#include "tessaroversion.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Exercises the dialogs and the link label as a user would, with key presses, clicks and pastes
// sent to real widgets, and then reads the resulting address, text or colour. Settings live in a
// temporary folder shared by the tests of a suite, so a test that stores a value has to remove it
// again. Keys go to whichever widget has the focus, which is why the typing tests first wait until
// their window is active.
class DialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Settings of this test only, set before anything reads settings.
        configFolder = new QTemporaryDir;
        // On Linux QSettings keeps the user's settings under this folder, so the About values
        // stored further down never reach the real ones.
        qputenv("XDG_CONFIG_HOME", configFolder->path().toLocal8Bit());
        EnsureWidgetApplication();
    }
    // Deleting the QTemporaryDir also removes the folder from disk.
    static void TearDownTestSuite() { delete configFolder; }

    static QTemporaryDir *configFolder;
};
QTemporaryDir *DialogsTest::configFolder = nullptr;

// The dialog must hold a button box, since the result of the search is used without a test.
QPushButton *Button(QDialog &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox *>()->button(which);
}

QStringList Numbers(const CIpDialog &dialog)
{
    QStringList numbers;
    for (int index = 0; index < 4; ++index)
        numbers << dialog.NumberBox(index)->text();
    return numbers;
}

// The highest byte is the leftmost box: 0xC0A80001 splits into C0, A8, 00 and 01, shown as 192,
// 168, 0 and 1. Accepting without an edit must give back the same number, also at both ends of the
// range.
TEST_F(DialogsTest, IpDialogShowsTheAddressMostSignificantByteFirst)
{
    const struct {
        uint32_t address;
        QStringList shown;
    } cases[] = {
        {0xC0A80001u, {"192", "168", "0", "1"}},
        {0, {"0", "0", "0", "0"}},
        {0xFFFFFFFFu, {"255", "255", "255", "255"}},
        {0x7F000001u, {"127", "0", "0", "1"}},
    };
    for (const auto &c : cases) {
        CIpDialog dialog(c.address);
        EXPECT_EQ(Numbers(dialog), c.shown);
        dialog.accept();
        EXPECT_EQ(dialog.Address(), c.address);
    }
    EXPECT_EQ(Numbers(CIpDialog()), QStringList({"0", "0", "0", "0"}));
}

TEST_F(DialogsTest, IpDialogClearingTheLastBoxGivesZeroAndCancelKeepsTheAddress)
{
    CIpDialog dialog(0xC0A80001u);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    GrabWidget(dialog, "ipdialog");
    EXPECT_EQ(dialog.windowTitle(), "IP Address");
    ASSERT_TRUE(Button(dialog, QDialogButtonBox::Ok)->isDefault());
    dialog.NumberBox(3)->clear();
    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Address(), 0xC0A80000u);

    CIpDialog cancelled(0xC0A80001u);
    cancelled.show();
    cancelled.NumberBox(0)->setText("10");
    cancelled.NumberBox(2)->clear();
    QTest::mouseClick(Button(cancelled, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_EQ(cancelled.Address(), 0xC0A80001u);
}

// Each string ends with the key that moves the focus: the dot after 10, the third digit of 200,
// the dot after 7. In the last box 999 would exceed 255, so 99 stays. The bytes 0A, C8, 07 and 63
// are 10, 200, 7 and 99.
TEST_F(DialogsTest, IpDialogTypingMovesOnAtADotOrAThirdDigit)
{
    CIpDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // Without an active window there is no focus widget to send the keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    for (QLineEdit *box : {dialog.NumberBox(0), dialog.NumberBox(1), dialog.NumberBox(2), dialog.NumberBox(3)})
        box->clear();
    dialog.NumberBox(0)->setFocus();
    // The focus widget is asked for again for every string, because the one before has moved it.
    QTest::keyClicks(QApplication::focusWidget(), "10.");
    QTest::keyClicks(QApplication::focusWidget(), "200");
    QTest::keyClicks(QApplication::focusWidget(), "7.");
    QTest::keyClicks(QApplication::focusWidget(), "999");  // above 255: the last 9 is refused
    EXPECT_EQ(Numbers(dialog), QStringList({"10", "200", "7", "99"}));
    dialog.accept();
    EXPECT_EQ(dialog.Address(), 0x0AC80763u);
}

// A dialog shown and active, as the IP Address command opens it.
struct ShownIpDialog {
    explicit ShownIpDialog(uint32_t address) : dialog(address)
    {
        dialog.show();
        dialog.activateWindow();
        // An ASSERT cannot be used in a constructor, so the outcome is kept for the test to check.
        active = QTest::qWaitForWindowActive(&dialog);
    }
    CIpDialog dialog;
    bool active = false;
};

// Types into whichever box has the focus, as a user does: '\b' is Backspace, '^' Ctrl+A
// (select all), '>' End, '+' the Shift key alone; every other character is its key.
void TypeInto(const std::string &keys)
{
    for (char key : keys) {
        // Looked up anew for every key, since a dot, a third digit or a Backspace may have moved
        // the focus.
        QWidget *box = QApplication::focusWidget();
        // Ends only this function; the calling test goes on and then fails on the address as well.
        ASSERT_NE(box, nullptr);
        if (key == '\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else if (key == '^')
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else if (key == '>')
            QTest::keyClick(box, Qt::Key_End);
        else if (key == '+')
            QTest::keyClick(box, Qt::Key_Shift, Qt::ShiftModifier);
        else
            QTest::keyClick(box, key);
    }
}

// A third digit moves on by itself, so the dot typed right after it must not skip a box: "198."
// ends in the second box, not the third. Leading zeros are decimal, so 010 is 10 and not octal 8.
TEST_F(DialogsTest, IpDialogGivesExactlyTheAddressTyped)
{
    // The dialog opens with the first box selected; typing goes on from box to box.
    const struct {
        // What the boxes hold before the typing. Starting from a non-zero address shows that the
        // old numbers are replaced and not added to.
        uint32_t shown;
        const char *keys;
        uint32_t address;
    } cases[] = {
        {0xC0A80001u, "198.51.100.1", 0xC6336401u},  // a dot right after the third digit
        {0xC0A80001u, "127.0.0.2", 0x7F000002u},
        {0, "127.0.0.2", 0x7F000002u},
        {0, "192.0.2.255", 0xC00002FFu},
        {0xC0A80001u, "1.22.3.44", 0x0116032Cu},     // one-, two- and three-digit parts
        {0xC0A80001u, "192000002001", 0xC0000201u},  // no dots: three digits a part
        {0, "127000000009", 0x7F000009u},
        {0xC0A80001u, "192.000.002.010", 0xC000020Au},
        {0xC0A80001u, ">^198.51.100.7", 0xC6336407u},  // select all, then type
        // Backspace just after the automatic move corrects the box before it.
        {0, "193\b2.0.2.9", 0xC0000209u},
        // Backspace through an emptied box carries on in the box before it.
        {0, "192.0.2.15\b\b\b7.1", 0xC0000701u},
        {0xC0A80001u, "198.51.0.1\b\b7.10", 0xC633070Au},
        // A digit that would make a part above 255 stays out.
        {0, "192.0.2.256", 0xC0000219u},
        {0, "300.1.2.3", 0x1E010203u},
        {0xC0A80001u, "127.0.0.2..", 0x7F000002u},  // dots in the last box do nothing
        // Keyboards that need Shift for the dot.
        {0xC0A80001u, "192+.168+.1+.1", 0xC0A80101u},
    };
    for (const auto &c : cases) {
        ShownIpDialog shown(c.shown);
        ASSERT_TRUE(shown.active);
        TypeInto(c.keys);
        shown.dialog.accept();
        // The message spells out Backspace, which would otherwise be lost in the printed keys.
        EXPECT_EQ(shown.dialog.Address(), c.address)
            << QString(c.keys).replace('\b', "<BS>").toStdString() << " gave "
            << Numbers(shown.dialog).join('.').toStdString();
    }
}

TEST_F(DialogsTest, IpDialogTakesAPastedAddressInAnyBox)
{
    enum class Way { CtrlV, ShiftInsert, ContextMenu };
    const struct {
        int box;
        Way way;
        const char *clipboard;
        uint32_t address;
    } cases[] = {
        {0, Way::CtrlV, "192.0.2.1", 0xC0000201u},
        {2, Way::CtrlV, "198.51.100.20", 0xC6336414u},
        {3, Way::ShiftInsert, " 127.0.0.1\n", 0x7F000001u},
        {1, Way::ContextMenu, "203.0.113.9", 0xCB007109u},
        {1, Way::CtrlV, "12", 0x0A0C0001u},     // a number goes into the box alone
        {1, Way::CtrlV, "1.2.3", 0x0A000001u},  // not an address: refused
        {0, Way::CtrlV, "192.0.2.256", 0x0A000001u},
    };
    for (const auto &c : cases) {
        ShownIpDialog shown(0x0A000001u);
        ASSERT_TRUE(shown.active);
        QLineEdit *box = shown.dialog.NumberBox(c.box);
        // QLineEdit selects its whole text when the focus arrives by Tab, so a pasted 12 replaces
        // the 0 instead of joining it.
        box->setFocus(Qt::TabFocusReason);  // the box's number selected
        QApplication::clipboard()->setText(c.clipboard);
        switch (c.way) {
        case Way::CtrlV:
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            break;
        case Way::ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case Way::ContextMenu: {
            // Queued before the menu exists. Nothing between sending the event and accept() runs
            // the event loop, so this has to run from within sendEvent, while the menu is open.
            QTimer::singleShot(0, [] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                ASSERT_NE(menu, nullptr);
                // The text of a menu entry may carry its shortcut after the name, hence the match
                // on its beginning only.
                for (QAction *action : menu->actions())
                    if (action->text().startsWith("&Paste"))
                        action->trigger();
                // Triggering an action from code does not close the menu, so it is closed here.
                menu->close();
            });
            QContextMenuEvent event(QContextMenuEvent::Keyboard, box->rect().center(),
                                    box->mapToGlobal(box->rect().center()));
            QCoreApplication::sendEvent(box, &event);
            break;
        }
        }
        shown.dialog.accept();
        EXPECT_EQ(shown.dialog.Address(), c.address) << c.clipboard << " into box " << c.box;
    }
}

TEST_F(DialogsTest, AboutBoxShowsVersionBuildAndTheMakersAddresses)
{
    // The project's major and minor version, and the time of the source, never the build's.
    const QRegularExpression version(
        R"(^Velorin Tessaro\nVersion \d+\.\d+ \(build 1426\) [A-Z][a-z]{2} \d\d \d{4} \d\d:\d\d:\d\d( \[DEBUG\])?$)");
    const QString text = AboutVersionText();
    EXPECT_TRUE(version.match(text).hasMatch()) << text.toStdString();
    // The pattern above fixes only the form; this builds the exact text from the project's version
    // numbers and the source time.
    const QString release = QStringLiteral("Velorin Tessaro\nVersion %1.%2 (build 1426) %3")
                                .arg(TESSARO_VERSION_MAJOR)
                                .arg(TESSARO_VERSION_MINOR)
                                .arg(TESSARO_SOURCE_TIME);
#ifdef NDEBUG
    EXPECT_EQ(text, release);
#else
    EXPECT_EQ(text, release + " [DEBUG]");
#endif

    {
        // Made before any About value is stored, so this dialog shows the built-in addresses.
        CAboutDlg about;
        EXPECT_EQ(about.windowTitle(), "About Velorin Tessaro");
        EXPECT_EQ(about.SupportLink()->text(), CAboutDlg::kDefaultSupportEmail);
        EXPECT_EQ(about.SupportLink()->GetLinkTarget(),
                  QString("mailto:") + CAboutDlg::kDefaultSupportEmail);
        EXPECT_EQ(about.CompanyLink()->text(), "Velorin Communications Inc.");
        EXPECT_EQ(about.CompanyLink()->GetLinkTarget(), CAboutDlg::kDefaultWebAddress);
        EXPECT_EQ(about.CompanyLink()->GetUnderlineMode(), CHyperLink::UnderlineAlways);
        EXPECT_EQ(about.SupportLink()->GetUnderlineMode(), CHyperLink::UnderlineAlways);
        QStringList texts;
        for (const QLabel *label : about.findChildren<QLabel *>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(text));
        EXPECT_TRUE(texts.contains("For assistance, contact Velorin Tier 2 Support ("));
        EXPECT_TRUE(texts.contains("or your service provider."));
        EXPECT_TRUE(texts.contains("Copyright (c) 2026 The Tessaro developers\n"
                                   "Released under the MIT License."));
        about.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
        // No widget has the focus when the window was shown but never became active, so that case
        // passes too.
        EXPECT_TRUE(Button(about, QDialogButtonBox::Ok)->hasFocus()
                    || QApplication::focusWidget() == nullptr);
        GrabWidget(about, "aboutdlg");
    }

    // The same organisation and application names as the program sets, so the dialog finds these
    // values.
    QSettings settings(QStringLiteral("Penholt"), QStringLiteral("Tessaro"));
    settings.setValue("About/SupportEmail", "help@maker.example.org");
    settings.setValue("About/WebAddress", "https://maker.example.org/support");
    // Written out before the second dialog is made.
    settings.sync();
    CAboutDlg about;
    EXPECT_EQ(about.SupportLink()->text(), "help@maker.example.org");
    EXPECT_EQ(about.SupportLink()->GetLinkTarget(), "mailto:help@maker.example.org");
    EXPECT_EQ(about.CompanyLink()->GetLinkTarget(), "https://maker.example.org/support");
    // The folder is shared with the other tests of the suite, which expect the defaults.
    settings.remove("About");
}

// Takes over the suite set-up, which matters for the order: the application has to exist before
// the link, a widget, is made as a member of the fixture.
class HyperLinkTest : public DialogsTest {
protected:
    void SetUp() override
    {
        link.SetLinkTarget("https://www.example.com/");
        // Takes the place of the desktop: it records each address and reports the outcome the test
        // chose.
        link.SetLinkOpener([this](const QUrl &url) {
            opened << url;
            return openSucceeds;
        });
        link.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
        Leave();  // wherever the pointer was when the window showed
    }

    // The event is sent straight to the link, so hovering does not depend on where the real
    // pointer is.
    void Enter()
    {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QApplication::sendEvent(&link, &enter);
    }
    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
    }
    // Counts pixels of the drawn widget, so a colour that is set but never painted is noticed.
    int PixelsIn(QColor colour) { return CountPixels(link.grab().toImage(), [&](QColor c) { return Near(c, colour, 30); }); }

    CHyperLink link{"Velorin Communications Inc."};
    QList<QUrl> opened;
    bool openSucceeds = true;
};

// Walks one link through its states in order, and each step builds on the one before. The colour
// follows the state, red while hovered and otherwise blue or, once opened, purple, while the
// underline depends on the mode as well.
TEST_F(HyperLinkTest, IsBlueRedWhileHoveredAndPurpleOnceOpened)
{
    const QColor blue(0, 0, 238), purple(85, 26, 139), red(255, 0, 0);
    EXPECT_EQ(link.CurrentColour(), blue);
    EXPECT_GT(PixelsIn(blue), 10);
    EXPECT_EQ(link.GetUnderlineMode(), CHyperLink::UnderlineOnHover);
    EXPECT_FALSE(link.font().underline());
    EXPECT_EQ(link.toolTip().contains("https://www.example.com/"), true);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);

    Enter();
    EXPECT_TRUE(link.IsHovering());
    EXPECT_EQ(link.CurrentColour(), red);
    EXPECT_TRUE(link.font().underline());
    EXPECT_GT(PixelsIn(red), 10);
    EXPECT_EQ(PixelsIn(blue), 0);
    GrabWidget(link, "hyperlink-hovered");
    Leave();
    EXPECT_EQ(link.CurrentColour(), blue);
    EXPECT_FALSE(link.font().underline());

    link.SetUnderlineMode(CHyperLink::UnderlineAlways);
    EXPECT_TRUE(link.font().underline());
    // Leaving removes the underline only in the hover mode; here it has to survive a full pass of
    // the pointer.
    Enter();
    Leave();
    EXPECT_TRUE(link.font().underline());
    link.SetUnderlineMode(CHyperLink::UnderlineNever);
    Enter();
    EXPECT_FALSE(link.font().underline());

    QTest::mouseClick(&link, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://www.example.com/"));
    EXPECT_TRUE(link.IsVisited());
    // The click also ends the hovering. Otherwise the link would still be red and the purple
    // checked next would not show.
    EXPECT_FALSE(link.IsHovering());
    EXPECT_EQ(link.CurrentColour(), purple);
    EXPECT_GT(PixelsIn(purple), 10);

    // The link is visited by now, so the second colour applies. The third is invalid, and hovering
    // then falls back to the palette's highlight colour.
    link.SetLinkColours(Qt::darkGreen, Qt::darkCyan, QColor());
    EXPECT_EQ(link.CurrentColour(), QColor(Qt::darkCyan));
    Enter();
    EXPECT_EQ(link.CurrentColour(), link.palette().color(QPalette::Highlight));
}

TEST_F(HyperLinkTest, AFailureToOpenIsReportedAndLeavesTheLinkUnvisited)
{
    openSucceeds = false;
    // Starts as true so that the false expected below can only come from OpenLink.
    bool result = true;
    const QString text = CloseModalMessageBox([&] { result = link.OpenLink(link.GetLinkTarget()); });
    EXPECT_FALSE(result);
    EXPECT_TRUE(text.startsWith("Unable to open hyperlink:\n\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("https://www.example.com/"));
    // The opener was asked once, so the failure is its answer and not a refusal of the address
    // beforehand.
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(link.IsVisited());
    Leave();  // the pointer may be over the link again once the box has closed
    EXPECT_EQ(link.CurrentColour(), QColor(0, 0, 238));
}

TEST_F(HyperLinkTest, OnlyWebAndMailLinksAreHandedToTheDesktop)
{
    const struct {
        const char *address;
        const char *url;  // empty: refused
    } cases[] = {
        {"https://www.example.com/", "https://www.example.com/"},
        {"http://example.com/a?b=c", "http://example.com/a?b=c"},
        {"mailto:support@example.com", "mailto:support@example.com"},
        {"www.example.com", "http://www.example.com"},
        {"  HTTPS://example.com/  ", "https://example.com/"},
        {"file:///etc/passwd", ""},
        {"/usr/bin/xterm", ""},
        {"xterm -e sh", ""},
        {"javascript:alert(1)", ""},
        {"http://", ""},
        {"mailto:", ""},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(WebOrMailUrl(c.address), QUrl(c.url)) << c.address;

    // Such an address is turned down before the opener is called, so nothing is recorded and the
    // link does not count as visited.
    const QString text = CloseModalMessageBox([&] { link.OpenLink("file:///usr/bin/xterm"); });
    EXPECT_EQ(text, "Unable to open hyperlink:\n\nOnly web and e-mail links can be opened:\nfile:///usr/bin/xterm");
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(link.IsVisited());
}

}  // namespace
