/*
 * Checks alerts and action sheets from the side of the code that asks, first with a fake presenter
 * that records what was shown, then with the overlay presenter drawing into a real window. A
 * delegate logs its callbacks with tag and button index, and the tests compare that log after a
 * tap, a key press or a dismissal from code. The overlay has to be made the current presenter
 * before an alert is shown and withdrawn before it is destroyed. Deferred deletions are run by
 * hand, so that one case's widgets do not linger into the next.
 */
#include "WindowPointer.h"
#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/OverlayAlertPresenter.h"
#include "platform/uikit/TextField.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {
// Takes both delegate roles, so a single log shows the order of callbacks as well as their
// arguments. An Answers object has to outlive the taps it is meant to record.
class Answers : public AlertViewDelegate, public ActionSheetDelegate {
public:
    std::vector<std::tuple<QString, int, int>> log; // callback, tag, index
    void alertViewClickedButtonAtIndex(AlertView* a, int i) override { log.emplace_back("clicked", a->tag(), i); }
    void alertViewDidDismissWithButtonIndex(AlertView* a, int i) override
    {
        log.emplace_back("dismissed", a->tag(), i);
    }
    void actionSheetClickedButtonAtIndex(ActionSheet* s, int i) override
    {
        log.emplace_back("sheet clicked", s->tag(), i);
    }
    void actionSheetDidDismissWithButtonIndex(ActionSheet* s, int i) override
    {
        log.emplace_back("sheet dismissed", s->tag(), i);
    }
};

TEST(Alerts, ShowReturnsAtOnceAndTheAnswerCarriesTagAndIndex)
{
    FakeAlertPresenter presenter;
    Answers answers;
    auto alert
        = AlertView::create("The selected cue is locked", "Do you want to unlock it?", &answers, "Cancel", {"OK"});
    alert->setTag(7145);
    alert->show();
    // The caller lets go of its handle while the alert is still up. The alert must stay alive
    // without it, which is why the test goes on with the pointer obtained from the presenter.
    alert.reset();
    ASSERT_EQ(presenter.visibleAlerts().size(), 1u);
    AlertView* shown = presenter.lastAlert();
    // The cancel button takes index 0 and the other buttons follow from 1, so "OK" is 1.
    EXPECT_EQ(shown->cancelButtonIndex(), 0);
    EXPECT_EQ(shown->buttonTitleAtIndex(1), "OK");
    EXPECT_TRUE(answers.log.empty());

    FakeAlertPresenter::tap(shown, 1);
    using Entry = std::tuple<QString, int, int>;
    // A tap reports the click first and the dismissal second, both with the same index.
    EXPECT_EQ(answers.log, (std::vector<Entry>{{"clicked", 7145, 1}, {"dismissed", 7145, 1}}));
    EXPECT_TRUE(presenter.visibleAlerts().empty());

    answers.log.clear();
    auto closing = AlertView::create("t", "m", &answers, "OK");
    closing->show();
    closing->dismissWithClickedButtonIndex(0, true);
    // Dismissing from code reports only the dismissal, with no click before it. The tag is 0
    // because none was set.
    EXPECT_EQ(answers.log, (std::vector<Entry>{{"dismissed", 0, 0}}));
}

TEST(Alerts, SheetButtonsCountDestructiveFirstAndCancelLast)
{
    FakeAlertPresenter presenter;
    Answers answers;
    auto sheet
        = ActionSheet::create("Pick a track type", &answers, "Cancel", "Delete", {"Custom Layout", "Color Changer"});
    // The indices run Delete 0, Custom Layout 1, Color Changer 2, Cancel 3. A sheet therefore
    // differs from an alert, where cancel comes first.
    EXPECT_EQ(sheet->destructiveButtonIndex(), 0);
    EXPECT_EQ(sheet->buttonTitleAtIndex(1), "Custom Layout");
    EXPECT_EQ(sheet->cancelButtonIndex(), 3);
    QWidget anchor;
    sheet->showFromRect(QRect(1, 2, 3, 4), &anchor, true);
    ASSERT_EQ(presenter.sheetsShown().size(), 1u);
    EXPECT_EQ(presenter.sheetsShown().front().rect, QRect(1, 2, 3, 4));
    FakeAlertPresenter::tap(sheet.get(), 2);
    EXPECT_EQ(std::get<2>(answers.log.back()), 2);
    EXPECT_FALSE(sheet->isVisible());
}

// The screen that asked is closed while its prompts still stand: a tap on them answers
// nobody, where it reached into the closed screen.
TEST(Alerts, APromptOutlivingItsDelegateAnswersNobody)
{
    FakeAlertPresenter presenter;
    auto answers = std::make_unique<Answers>();
    auto alert = AlertView::create("Confirm Open", "m", answers.get(), "Cancel", {"OK"});
    auto sheet = ActionSheet::create("Clear", answers.get(), "Cancel", "Clear All");
    alert->show();
    QWidget anchor;
    sheet->showFromRect(QRect(), &anchor, true);
    answers.reset();
    // Nobody told the prompts that their delegate was destroyed; they have to notice it themselves
    // and report none.
    EXPECT_EQ(alert->delegate(), nullptr);
    EXPECT_EQ(sheet->delegate(), nullptr);
    // The taps must still close both prompts, even with no one to answer to.
    FakeAlertPresenter::tap(alert.get(), 1);
    FakeAlertPresenter::tap(sheet.get(), 0);
    EXPECT_FALSE(alert->isVisible());
    EXPECT_FALSE(sheet->isVisible());
}

TEST(Alerts, OverlayShowsButtonsThatAnswerAndMasksSecureText)
{
    QWidget window;
    window.resize(1024, 768);
    window.show();
    OverlayAlertPresenter overlay;
    // Showing an alert goes through the current presenter, so this has to come before show().
    AlertPresenter::setCurrent(&overlay);
    Answers answers;
    auto alert = AlertView::create("Password", "", &answers, "Cancel", {"OK"});
    alert->setStyle(AlertView::Style::SecureTextInput);
    alert->show();
    QWidget* shown = overlay.overlayFor(alert.get());
    ASSERT_NE(shown, nullptr);
    auto* field = shown->findChild<TextField*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isSecureTextEntry());
    field->setText("secret");
    // What is typed into the overlay's field must be readable from the alert itself, since the
    // asking code only knows the alert.
    EXPECT_EQ(alert->text(), "secret");
    Button* ok = nullptr;
    for (Button* button : shown->findChildren<Button*>()) {
        if (button->currentTitle() == "OK")
            ok = button;
    }
    ASSERT_NE(ok, nullptr);
    emit ok->touchUpInside();
    EXPECT_EQ(std::get<2>(answers.log.back()), 1);
    // Runs the pending deleteLater() calls now instead of waiting for an event loop, so widgets
    // left for later deletion are gone before the lookup.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(overlay.overlayFor(alert.get()), nullptr);
    // The presenter is a local variable; leaving it current would keep a dangling pointer for the
    // next test.
    AlertPresenter::setCurrent(nullptr);
}
// Alerts shown by the overlay presenter over an active window, which the keys reach.
class ActiveWindowAlerts : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(1024, 768);
        window.show();
        window.activateWindow();
        // Keys go to the focus widget of the active window, so without activation the key tests
        // would prove nothing. A failure here skips the test body.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        AlertPresenter::setCurrent(&overlay);
    }
    void TearDown() override { AlertPresenter::setCurrent(nullptr); }

    // Declared before the overlay, the window is destroyed after it.
    QWidget window;
    OverlayAlertPresenter overlay;
};

// On a desktop the keys answer: Return takes the first other button (typed text and all),
// Escape the cancel button; a one-button alert takes either. The box is opaque, so the
// window's content does not show through its text.
TEST_F(ActiveWindowAlerts, OverlayAnswersReturnAndEscapeAndHidesWhatLiesBehind)
{
    window.setStyleSheet(QStringLiteral("background: rgb(255, 0, 0)"));
    const struct {
        AlertView::Style style;
        QStringList others;
        Qt::Key key;
        // The expected button index: 0 is cancel and 1 is "OK". With no other buttons, cancel is
        // the only one and both keys give 0.
        int answer;
    } cases[] = {{AlertView::Style::SecureTextInput, {"OK"}, Qt::Key_Return, 1},
        {AlertView::Style::SecureTextInput, {"OK"}, Qt::Key_Escape, 0},
        {AlertView::Style::Default, {"OK"}, Qt::Key_Enter, 1}, {AlertView::Style::Default, {"OK"}, Qt::Key_Escape, 0},
        {AlertView::Style::Default, {}, Qt::Key_Escape, 0}, {AlertView::Style::Default, {}, Qt::Key_Return, 0}};
    for (const auto& c : cases) {
        Answers answers;
        auto alert = AlertView::create("Password", "", &answers, "Cancel", c.others);
        alert->setStyle(c.style);
        alert->show();
        // Answering may delete the overlay widget; the QPointer then turns null, which the check
        // after the key press relies on.
        const QPointer<QWidget> shown = overlay.overlayFor(alert.get());
        ASSERT_FALSE(shown.isNull());
        const QImage picture = window.grab().toImage();
        // Samples four pixels above the top of a button, at the window's centre, where the box
        // itself is painted rather than a button.
        const QPoint inBox(window.width() / 2, shown->findChild<Button*>()->mapTo(&window, QPoint(0, 0)).y() - 4);
        // The window behind is pure red, 255, and the box's own red is 14. A box letting a tenth
        // through would read about 38, since 0.9 × 14 + 0.1 × 255 = 38.1.
        EXPECT_EQ(QColor(picture.pixel(inBox)).red(), 14) << "nothing red shows through the box";
        if (c.style != AlertView::Style::Default)
            for (char digit : {'1', '2', '3', '4'})
                QTest::keyClick(window.windowHandle(), digit);
        // The key is sent to the window, not to a widget, so it takes the route through the
        // keyboard focus that a real key press takes.
        QTest::keyClick(window.windowHandle(), c.key);
        ASSERT_FALSE(answers.log.empty()) << c.key;
        EXPECT_EQ(std::get<2>(answers.log.back()), c.answer) << c.key;
        // The typed text stays readable after the alert has been answered, which is when the
        // asking code needs it.
        if (c.style != AlertView::Style::Default) {
            EXPECT_EQ(alert->text(), "1234");
        }
        EXPECT_TRUE(!shown || !shown->isVisible()) << "answered, it lets the next click through at once";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A text alert keeps the keyboard: typed keys reach its field although a click landed on the
// alert beside the field, or an alert shown over it was answered meanwhile.
TEST_F(ActiveWindowAlerts, ATextAlertKeepsTheKeyboard)
{
    // Each case disturbs the keyboard focus in its own way between showing the alert and typing.
    const struct {
        const char* meanwhile;
        std::function<void(QWidget* shown)> act;
    } cases[] = {
        {"a click on the box's title",
            [&](QWidget* shown) {
                QWidget* field = shown->findChild<TextField*>();
                // Twenty pixels above the field's top edge, at its middle: inside the alert, but
                // not on the field.
                WindowPointer::click(window, field->mapTo(&window, QPoint(field->width() / 2, -20)));
            }},
        {"an alert over it answered",
            [&](QWidget*) {
                // The second alert has a single button, so Return closes it. It is gone before
                // typing starts, and the focus must then return to the alert below.
                auto warning = AlertView::create("No Network", "", nullptr, "OK");
                warning->show();
                WindowPointer::pressKey(window, Qt::Key_Return);
            }},
    };
    for (const auto& c : cases) {
        Answers answers;
        auto alert = AlertView::create("Enter Password", "", &answers, "Cancel", {"OK"});
        alert->setStyle(AlertView::Style::SecureTextInput);
        alert->show();
        c.act(overlay.overlayFor(alert.get()));
        // Nothing clicks the field first; the digits arrive only if the alert took the keyboard
        // back by itself.
        WindowPointer::typeText(window, "1234");
        WindowPointer::pressKey(window, Qt::Key_Return);
        EXPECT_EQ(alert->text(), "1234") << c.meanwhile;
        ASSERT_FALSE(answers.log.empty()) << c.meanwhile;
        EXPECT_EQ(std::get<2>(answers.log.back()), 1) << c.meanwhile;
        alert->dismissWithClickedButtonIndex(0, false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Answered, an alert gives the keyboard back to whoever held it before it showed: to no one
// when no one did, never to the next field of the window.
TEST_F(ActiveWindowAlerts, AnAnsweredAlertGivesTheKeyboardBackToWhoeverHeldIt)
{
    auto* search = new TextField(QRect(10, 10, 200, 30), &window);
    search->show();
    // The round without typing comes first, while the field has not yet been given the focus.
    // Reversed, the earlier round would leave the field focused.
    for (bool typing : {false, true}) {
        if (typing)
            search->setFocus();
        auto alert = AlertView::create("Cannot Open", "", nullptr, "OK");
        alert->show();
        ASSERT_FALSE(search->hasFocus()) << "the alert holds the keyboard";
        WindowPointer::pressKey(window, Qt::Key_Return);
        ASSERT_FALSE(overlay.overlayFor(alert.get()));
        // In the first round the field must stay unfocused although it is the obvious next widget
        // to receive the focus; in the second it must have it again.
        EXPECT_EQ(search->hasFocus(), typing) << (typing ? "typing" : "not typing") << " before the alert";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
