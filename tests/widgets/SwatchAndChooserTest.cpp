/*
 * Tests the colour swatch's gestures and the colour chooser built around such swatches. Swatch
 * tests play touches against a manual clock and compare the names of the posted notifications in
 * order. Chooser tests enter text, touch the wheel or post a finished drop themselves, then look
 * at the fields, the recorded colours and the project colour list. InstantAnimations is a member
 * of both fixtures, so it is in force while the views are built and used.
 */
#include "InstantAnimations.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/FakeAlertPresenter.h"
#include "platform/uikit/ManualScreenTime.h"
#include "widgets/ColorChooser.h"
#include "widgets/ColorSwatchDetailView.h"
#include "widgets/QTXCustomUITextField.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
class Recorder : public ColorChooserDelegate {
public:
    std::vector<FRGBColor> chosen;
    void colorChosen(const FRGBColor& color) override { chosen.push_back(color); }
};

// Names of the swatch notifications posted while `action` runs.
std::vector<QString> swatchPosts(const std::function<void()>& action)
{
    std::vector<QString> names;
    auto& center = NotificationCenter::defaultCenter();
    // The observers write into the local `names`, so they are all removed again before it is
    // returned.
    std::vector<NotificationCenter::ObserverId> ids;
    for (const Topic<ColorSwatchDetailView*> topic :
        {ColorSwatchDetailView::didPressNotification, ColorSwatchDetailView::didDragNotification,
            ColorSwatchDetailView::finishedDropNotification, ColorSwatchDetailView::cancelledDropNotification})
        ids.push_back(center.addObserver(topic, nullptr, [&names](const Notification& n) { names.push_back(n.name); }));
    action();
    for (auto id : ids)
        center.removeObserver(id);
    return names;
}

// A window with one opaque red swatch and a clock the test advances. The window is the swatch's
// parent and deletes it, hence the plain pointer.
class SwatchTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        window.resize(400, 600);
        swatch = new ColorSwatchDetailView(QRect(20, 20, 32, 32), &window);
        swatch->setSwatchColor(FRGBColor{1, 0, 0, 1});
    }
    // Plays one whole touch: press, wait, an optional move well outside the swatch, then lift or
    // cancel.
    void hold(double seconds, bool cancel = false, bool move = false)
    {
        const Touch touch = Touch::at(swatch, {10, 10});
        swatch->touchesBegan({touch});
        time.advance(seconds);
        if (move)
            swatch->touchesMoved({touch.movedTo(swatch, {100, 200})});
        cancel ? swatch->touchesCancelled({touch}) : swatch->touchesEnded({touch});
    }

    ManualScreenTime time;
    View window;
    ColorSwatchDetailView* swatch = nullptr;
};

TEST_F(SwatchTest, PressHoldDragAndCancel)
{
    using Names = std::vector<QString>;
    // The length of the touch decides: 0.2 s is a press, 0.5 s has become a drag, and 0.29 s is
    // too long for the one and too short for the other.
    EXPECT_EQ(swatchPosts([&] { hold(0.2); }), Names{"SwatchViewDidPress"});
    EXPECT_EQ(swatchPosts([&] { hold(0.5, false, true); }), (Names{"ColorSwatchDidDrag", "SwatchViewFinishedDrop"}));
    EXPECT_EQ(swatchPosts([&] { hold(0.29); }), Names{});
    EXPECT_EQ(swatchPosts([&] { hold(0.5, true, true); }), (Names{"ColorSwatchDidDrag", "SwatchViewCancelledDrop"}));
    EXPECT_FALSE(swatch->isDragged());
    // A swatch that can't be dragged takes even a three-second touch as a press.
    swatch->setIsDraggable(false);
    EXPECT_EQ(swatchPosts([&] { hold(3.0); }), Names{"SwatchViewDidPress"});
    // Without a colour there is nothing to press or drag.
    swatch->setSwatchColor(std::nullopt);
    EXPECT_EQ(swatchPosts([&] { hold(0.1); }), Names{});
    EXPECT_EQ(swatch->dragView(), nullptr);
}

TEST_F(SwatchTest, DropPreviewAndDropKeepWhatIsAlreadyThere)
{
    // Green is previewed first. Dropping red, which the swatch already has, leaves the preview
    // standing; dropping blue sets the colour and ends the preview.
    swatch->didDragColor({0, 1, 0, 1});
    swatch->didDropColor({1, 0, 0, 1});
    EXPECT_TRUE(swatch->dragColor().has_value());
    swatch->didDropColor({0, 0, 1, 1});
    EXPECT_FALSE(swatch->dragColor().has_value());
    EXPECT_EQ(*swatch->swatchColor(), (FRGBColor{0, 0, 1, 1}));
}

TEST_F(SwatchTest, TouchedSwatchDrawsDarkened)
{
    swatch->touchesBegan({Touch::at(swatch, {10, 10})});
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    swatch->render(&image);
    // Touched, the red of 255 is drawn at about half.
    EXPECT_NEAR(image.pixelColor(16, 16).red(), 128, 2);
    // Cancelling with an empty touch list must bring the full colour back too.
    swatch->touchesCancelled({});
    swatch->render(&image);
    EXPECT_EQ(image.pixelColor(16, 16), QColor(255, 0, 0));
}

class ChooserTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    // The setting outlives a single chooser and one test flips it, so each test starts with the
    // rows shown.
    void SetUp() override { UserDefaults::standard().setBool(ColorChooser::showingSwatchesSetting, true); }
    // Finds the row swatch whose tag is the slot number, or null when there is none.
    ColorSwatchDetailView* row(ColorChooser& chooser, int slot)
    {
        for (auto* swatch : chooser.colorSwatchMasterView()->findChildren<ColorSwatchDetailView*>()) {
            if (swatch->tag() == slot)
                return swatch;
        }
        return nullptr;
    }
    // Ends a drag without any touches: it places the dragged swatch over the target's centre and
    // posts the finished drop. A target with another parent needs that parent's position added,
    // since its geometry is relative to it.
    void dropOn(ColorSwatchDetailView* dragged, ColorSwatchDetailView* target)
    {
        dragged->setPointInColorPicker(target->geometry().center()
            + (dragged->parentWidget() == target->parentWidget() ? QPoint() : target->parentWidget()->pos()));
        NotificationCenter::defaultCenter().post(ColorSwatchDetailView::finishedDropNotification, dragged);
    }
    FakeAlertPresenter alerts;
};

TEST_F(ChooserTest, FieldsShowTheColourByType)
{
    // Type 1 shows the complement, so full red reads 0, 255, 255. Type 0 shows the values
    // themselves: 0.5 × 255 = 127.5, rounded to 128.
    ColorChooser cmy({1, 0, 0, 1}, 1);
    EXPECT_EQ(cmy.textField(0)->text(), "0");
    EXPECT_EQ(cmy.textField(1)->text(), "255");
    EXPECT_EQ(cmy.textField(2)->text(), "255");
    ColorChooser rgb({1, 0.5f, 0, 1}, 0);
    EXPECT_EQ(rgb.textField(1)->text(), "128");
}

TEST_F(ChooserTest, FieldEntryValidatesAndRoundTrips)
{
    ColorChooser chooser({1, 1, 1, 1}, 0);
    Recorder recorder;
    chooser.setDelegate(&recorder);
    // Four digits are cut to three, so "0042" leaves "004" behind, and the entry is refused.
    // Refused text stays in the field for correcting.
    const struct {
        QString text;
        bool accepted;
        QString after;
    } cases[] = {{"256", false, "256"}, {"0042", false, "004"}, {"", false, ""}, {"0", true, "0"}};
    for (const auto& c : cases) {
        // Clearing first makes sure the alert checked below belongs to this entry.
        alerts.clear();
        QTXCustomUITextField* field = chooser.textField(0);
        field->setText(c.text);
        EXPECT_EQ(chooser.textFieldShouldReturn(field), c.accepted) << c.text.toStdString();
        EXPECT_EQ(field->text(), c.after);
        if (!c.accepted) {
            ASSERT_NE(alerts.lastAlert(), nullptr);
            EXPECT_EQ(alerts.lastAlert()->title(), "Invalid Value");
            EXPECT_EQ(alerts.lastAlert()->message(), "Must be between 0 and 255");
            EXPECT_EQ(alerts.lastAlert()->buttonTitleAtIndex(0), "OK");
        }
    }
    ASSERT_FALSE(recorder.chosen.empty());
    EXPECT_NEAR(recorder.chosen.back().r, 0, 1e-6);
    EXPECT_NEAR(recorder.chosen.back().g, 1, 1e-6);
    EXPECT_EQ(chooser.textField(0)->text(), "0");
    // One digit or an empty string passes, two digits do not.
    EXPECT_FALSE(ColorChooser::isNumericString("12"));
    EXPECT_TRUE(ColorChooser::isNumericString("7"));
    EXPECT_TRUE(ColorChooser::isNumericString(""));
}

TEST_F(ChooserTest, WheelTouchesClampToTheRimAndReportClampedColours)
{
    ColorChooser chooser({1, 1, 1, 1}, 0);
    Recorder recorder;
    chooser.setDelegate(&recorder);
    // The touch lies 200 points left of the wheel's centre at (160, 240). The marker stops at the
    // rim, 160 - 140 = 20. The chooser's own red goes below 0 there, while the delegate is given
    // 0.
    chooser.touchesBegan({Touch::at(&chooser, {160 - 200, 240})});
    EXPECT_NEAR(chooser.position().x, 20, 1e-3);
    EXPECT_LT(chooser.color().r, 0);
    ASSERT_EQ(recorder.chosen.size(), 1u);
    EXPECT_EQ(recorder.chosen.back().r, 0);
    EXPECT_EQ(chooser.textField(0)->text(), "0");

    // The centre of the wheel is white.
    chooser.touchesBegan({Touch::at(&chooser, {160, 240})});
    EXPECT_NEAR(chooser.color().r, 1, 1e-6);
    EXPECT_NEAR(chooser.color().g, 1, 1e-6);

    const Point2D before = chooser.position();
    // Touches that begin at these two points leave the marker alone but still report, which brings
    // the count to 1 + 1 + 2 = 4. A move to the first of them does take the marker along.
    chooser.touchesBegan({Touch::at(&chooser, {60, 350})});
    chooser.touchesBegan({Touch::at(&chooser, {200, 90})});
    EXPECT_FLOAT_EQ(chooser.position().x, before.x);
    EXPECT_EQ(recorder.chosen.size(), 4u);
    chooser.touchesMoved({Touch::at(&chooser, {60, 350})});
    EXPECT_NE(chooser.position().x, before.x);
}

TEST_F(ChooserTest, DropsMoveRowColoursAndCopyTheCurrentColour)
{
    // The chooser is handed a pointer and changes this list itself, so the list is declared first
    // and outlives it.
    ColorChooser::ProjectColorList colors(12);
    colors[0] = Color{1, 0, 0, 1};
    ColorChooser chooser({0, 0, 1, 1}, 0);
    chooser.setProjectColors(&colors);
    // From row to row the colour moves and slot 0 is emptied. From the master swatch it is copied,
    // and dropped on itself a row keeps its colour.
    dropOn(row(chooser, 0), row(chooser, 5));
    EXPECT_FALSE(colors[0].has_value());
    EXPECT_EQ(colors[5], (Color{1, 0, 0, 1}));
    EXPECT_FALSE(row(chooser, 0)->swatchColor().has_value());

    dropOn(chooser.masterColorSwatch(), row(chooser, 7));
    EXPECT_EQ(colors[7], (Color{0, 0, 1, 1}));
    EXPECT_TRUE(chooser.masterColorSwatch()->swatchColor().has_value());

    dropOn(row(chooser, 7), row(chooser, 7));
    EXPECT_EQ(colors[7], (Color{0, 0, 1, 1}));
}

TEST_F(ChooserTest, TogglingTheRowsFlipsSettingArrowAndPosts)
{
    ColorChooser chooser({1, 1, 1, 1}, 0);
    std::vector<QString> posted;
    auto& center = NotificationCenter::defaultCenter();
    auto show = center.addObserver(ColorChooser::showColorSwatchRowsNotification, nullptr,
        [&](const Notification& n) { posted.push_back(n.name); });
    auto hide = center.addObserver(ColorChooser::hideColorSwatchRowsNotification, nullptr,
        [&](const Notification& n) { posted.push_back(n.name); });
    // The first press hides the rows, clears the setting and makes the master swatch undraggable;
    // the second shows them again.
    chooser.colorSwatchDidPress(chooser.masterColorSwatch());
    EXPECT_FALSE(UserDefaults::standard().boolForKey(ColorChooser::showingSwatchesSetting));
    EXPECT_FALSE(chooser.masterColorSwatch()->isDraggable());
    chooser.colorSwatchDidPress(chooser.masterColorSwatch());
    EXPECT_TRUE(UserDefaults::standard().boolForKey(ColorChooser::showingSwatchesSetting));
    EXPECT_EQ(posted, (std::vector<QString>{"HideColorSwatchRows", "ShowColorSwatchRows"}));
    center.removeObserver(show);
    center.removeObserver(hide);
}

TEST_F(ChooserTest, WheelDarkensWithBrightness)
{
    ColorChooser chooser({1, 1, 1, 1}, 0);
    // Renders the chooser's own painting without its child widgets and picks a pixel 90 points
    // right of the wheel's centre. The black fill makes parts that are not painted count as dark.
    auto centrePixel = [&] {
        QImage image(chooser.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        chooser.render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        return image.pixelColor(250, 240);
    };
    const QColor bright = centrePixel();
    chooser.setBrightness(0.25f);
    const QColor dark = centrePixel();
    EXPECT_GT(bright.value(), 200);
    EXPECT_NEAR(dark.value(), bright.value() * 0.25, 12);
}
} // namespace
