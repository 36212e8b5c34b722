#include "platform/uikit/ActionSheet.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/OverlayAlertPresenter.h"
#include "platform/uikit/TextField.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {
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
    alert.reset();
    ASSERT_EQ(presenter.visibleAlerts().size(), 1u);
    AlertView* shown = presenter.lastAlert();
    EXPECT_EQ(shown->cancelButtonIndex(), 0);
    EXPECT_EQ(shown->buttonTitleAtIndex(1), "OK");
    EXPECT_TRUE(answers.log.empty());

    FakeAlertPresenter::tap(shown, 1);
    using Entry = std::tuple<QString, int, int>;
    EXPECT_EQ(answers.log, (std::vector<Entry>{{"clicked", 7145, 1}, {"dismissed", 7145, 1}}));
    EXPECT_TRUE(presenter.visibleAlerts().empty());

    answers.log.clear();
    auto closing = AlertView::create("t", "m", &answers, "OK");
    closing->show();
    closing->dismissWithClickedButtonIndex(0, true);
    EXPECT_EQ(answers.log, (std::vector<Entry>{{"dismissed", 0, 0}}));
}

TEST(Alerts, SheetButtonsCountDestructiveFirstAndCancelLast)
{
    FakeAlertPresenter presenter;
    Answers answers;
    auto sheet
        = ActionSheet::create("Pick a track type", &answers, "Cancel", "Delete", {"Custom Layout", "Color Changer"});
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

TEST(Alerts, OverlayShowsButtonsThatAnswerAndMasksSecureText)
{
    QWidget window;
    window.resize(1024, 768);
    window.show();
    OverlayAlertPresenter overlay;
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
    EXPECT_EQ(alert->text(), "secret");
    Button* ok = nullptr;
    for (Button* button : shown->findChildren<Button*>()) {
        if (button->currentTitle() == "OK")
            ok = button;
    }
    ASSERT_NE(ok, nullptr);
    emit ok->touchUpInside();
    EXPECT_EQ(std::get<2>(answers.log.back()), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(overlay.overlayFor(alert.get()), nullptr);
    AlertPresenter::setCurrent(nullptr);
}
} // namespace
