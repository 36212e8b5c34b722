/*
 * Exercises the audio tool, its spectrum view and the tap tempo pad through real widgets, with
 * time moved by hand. Most tests let an AudioToolPresenter open the tool over the fixture's
 * window, emit the controls' signals or pass touches in directly, and read back labels, images and
 * modes. The presenter replaces the tool each time it presents, so a tool pointer must be fetched
 * again after every presentation. The shadow test and the tap test build their controllers without
 * a presenter.
 */
#include "InstantAnimations.h"
#include "audio/screens/AudioFFTViewController.h"
#include "audio/screens/AudioToolPresenter.h"
#include "audio/screens/BPMTapViewController.h"
#include "platform/foundation/ManualClock.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/Touch.h"
#include "show/NotificationNames.h"
#include "widgets/QTXCustomUITextField.h"

#include <QImage>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The column and the button are children of the window, which deletes them, so the raw pointers
// need no cleanup.
class AudioToolScreenTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    void SetUp() override
    {
        window.resize(1024, 768);
        window.show();
        column = new View(QRect(100, 100, 80, 400), &window);
        column->show();
        button = new View(QRect(10, 10, 60, 30), column);
        button->show();
    }

    // The first callback tells the presenter where to anchor: the button's rectangle, in the
    // column's coordinates, when asked for the column, and an empty rectangle for anything else.
    // It captures the fixture, so the presenter must not outlive the test. The second callback
    // supplies the same level for the whole spectrum.
    AudioToolPresenter presenterWithLevels(float level)
    {
        return AudioToolPresenter(
            [this](QObject* asked) {
                return AudioToolPresenter::Anchor{column, asked == column ? button->geometry() : QRect()};
            },
            [level](std::array<float, AudioFFTOGLESView::kLevelCount>& levels) { levels.fill(level); });
    }

    ManualScreenTime screenTime;
    View window;
    View* column = nullptr;
    View* button = nullptr;
};

TEST_F(AudioToolScreenTest, ANewToolShowsAverageLinearAndZeroesWhateverWasChosenBefore)
{
    AudioToolPresenter presenter = presenterWithLevels(0.0f);
    presenter.presentAudioTool(column);
    AudioFFTViewController* tool = presenter.audioViewController();
    ASSERT_NE(tool, nullptr);
    ASSERT_TRUE(presenter.popover()->isPopoverVisible());
    EXPECT_EQ(tool->modeLabel()->text(), QStringLiteral("Average"));
    EXPECT_EQ(tool->decayTypeLabel()->text(), QStringLiteral("Linear"));
    EXPECT_EQ(tool->boostValueLabel()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(tool->smoothValueLabel()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(tool->decayAmountField()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(tool->boostSlider()->value(), 0.0f);
    EXPECT_TRUE(tool->calculateButton(0)
                    ->backgroundImageForState(Button::Normal)
                    .sharesPixelsWith(Image::named("audiotool_button_left_grey.png")));

    // The choice is made on touch-down, so emitting that signal is enough to switch mode.
    emit tool->calculateButton(AudioFFTViewController::Trigger)->touchDown();
    emit tool->decayButton(AudioFFTViewController::Instant)->touchDown();
    presenter.presentAudioTool(column);
    // The earlier pointer belongs to the tool that was just replaced.
    tool = presenter.audioViewController();
    EXPECT_EQ(tool->calculateMode(), AudioFFTViewController::Average);
    EXPECT_EQ(tool->modeLabel()->text(), QStringLiteral("Average"));
    EXPECT_EQ(tool->decayTypeLabel()->text(), QStringLiteral("Linear"));
}

// White text with a black shadow one point above: the topmost inked row of each label is the
// shadow's.
TEST_F(AudioToolScreenTest, TheLabelsCastTheirShadowUpwards)
{
    AudioFFTViewController tool;
    // Called for its effect: the labels read below come with the view.
    tool.view();
    for (Label* label : {tool.modeLabel(), tool.decayTypeLabel(), tool.boostValueLabel(), tool.smoothValueLabel()}) {
        QImage drawn(label->size(), QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        // Passing DrawChildren alone leaves out the widget's own background, which could otherwise
        // count as ink.
        label->render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // Stays -1 for a label that draws nothing, which the assertion after the loops turns into
        // a failure. Once a row is found, the inner break and the outer loop's condition both end
        // the search.
        int top = -1;
        for (int y = 0; y < drawn.height() && top < 0; ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (qAlpha(drawn.pixel(x, y)) > 128) {
                    top = y;
                    break;
                }
            }
        }
        ASSERT_GE(top, 0) << label->text().toStdString();
        // Looks for the darkest clearly opaque pixel of that top row. White text alone would stay
        // near 255, so a value under 64 means that the shadow reaches higher than the letters.
        int darkest = 255;
        for (int x = 0; x < drawn.width(); ++x) {
            if (qAlpha(drawn.pixel(x, top)) > 128)
                darkest = std::min(darkest, qGray(drawn.pixel(x, top)));
        }
        EXPECT_LT(darkest, 64) << label->text().toStdString();
    }
}

TEST_F(AudioToolScreenTest, ModeButtonsMoveTheHighlightAndSlidersOnlyTheirLabels)
{
    AudioToolPresenter presenter = presenterWithLevels(0.0f);
    presenter.presentAudioTool(column);
    AudioFFTViewController* tool = presenter.audioViewController();
    // Compares by shared pixel data, so a button matches when it uses the named image itself and
    // not one that merely looks alike.
    const auto shows = [](Button* button, const char* image) {
        return button->backgroundImageForState(Button::Normal).sharesPixelsWith(Image::named(QLatin1String(image)));
    };

    emit tool->decayButton(AudioFFTViewController::Instant)->touchDown();
    EXPECT_EQ(tool->decayMode(), AudioFFTViewController::Instant);
    EXPECT_EQ(tool->decayTypeLabel()->text(), QStringLiteral("Instant"));
    // A chosen decay button turns blue and a chosen calculate button grey; the one that loses the
    // choice goes back to its plain image.
    EXPECT_TRUE(shows(tool->decayButton(AudioFFTViewController::Instant), "audiotool_button_middle_blue.png"));
    EXPECT_TRUE(shows(tool->decayButton(AudioFFTViewController::Linear), "audiotool_button_left.png"));
    emit tool->decayButton(AudioFFTViewController::Instant)->touchDown();
    EXPECT_TRUE(shows(tool->decayButton(AudioFFTViewController::Instant), "audiotool_button_middle_blue.png"))
        << "tapping it again keeps it";

    emit tool->calculateButton(AudioFFTViewController::Peak)->touchDown();
    EXPECT_EQ(tool->modeLabel()->text(), QStringLiteral("Peak"));
    EXPECT_TRUE(shows(tool->calculateButton(AudioFFTViewController::Peak), "audiotool_button_middle_grey.png"));
    EXPECT_TRUE(shows(tool->calculateButton(AudioFFTViewController::Average), "audiotool_button_left.png"));

    // The test sets the value and then emits the signal itself. The label shows one decimal, 3.74
    // as 3.7, while boostAmount() stays at 0.
    tool->boostSlider()->setValue(3.74f);
    emit tool->boostSlider()->valueChanged();
    EXPECT_EQ(tool->boostValueLabel()->text(), QStringLiteral("3.7"));
    EXPECT_EQ(tool->boostAmount(), 0.0f);
    EXPECT_EQ(tool->smoothValueLabel()->text(), QStringLiteral("0.0"));
}

TEST_F(AudioToolScreenTest, TheSpectrumRedrawsThirtyTimesASecondOnlyWhileTheToolShows)
{
    AudioToolPresenter presenter = presenterWithLevels(0.5f);
    presenter.presentAudioTool(column);
    AudioFFTOGLESView* spectrum = presenter.audioViewController()->audioGLView();
    ASSERT_NE(spectrum, nullptr);
    EXPECT_TRUE(spectrum->isAnimating());
    // Opening the tool does not fetch levels yet. The first tick, a thirtieth of a second later,
    // calls the presenter's level callback.
    EXPECT_EQ(spectrum->fftData()[0], 0.0f);
    screenTime.advance(1.0 / 30);
    EXPECT_EQ(spectrum->fftData()[0], 0.5f);

    // Opening the tap pad closes the tool from code.
    QPointer<AudioFFTOGLESView> closed = spectrum;
    presenter.presentTapTempo(button);
    // QPointer becomes null if the view has been deleted, so the check accepts a deleted view as
    // well as one that still exists but has stopped.
    EXPECT_TRUE(!closed || !closed->isAnimating());
    EXPECT_EQ(presenter.audioViewController(), nullptr);

    presenter.presentAudioTool(column);
    spectrum = presenter.audioViewController()->audioGLView();
    EXPECT_TRUE(spectrum->isAnimating());
    // A tap outside closes it as the user does.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(900, 700));
    // After a tap outside, the presenter must drop both the popover and the tool, or it would keep
    // pointing at a closed screen.
    EXPECT_EQ(presenter.popover(), nullptr);
    EXPECT_EQ(presenter.audioViewController(), nullptr);
}

TEST_F(AudioToolScreenTest, DraggingInTheSpectrumMovesTheBox)
{
    AudioToolPresenter presenter = presenterWithLevels(0.0f);
    presenter.presentAudioTool(column);
    AudioFFTOGLESView* spectrum = presenter.audioViewController()->audioGLView();
    // This point is inside the box and away from its corners, so the drag moves the box as a
    // whole.
    const Touch down = Touch::at(spectrum, QPointF(160, 150));
    spectrum->touchesBegan({down});
    spectrum->touchesMoved({down.movedTo(spectrum, QPointF(170, 130))});
    EXPECT_TRUE(spectrum->selectionBox().boxSelected());
    spectrum->touchesEnded({down});
    // The finger moved 10 right and 20 up. View coordinates grow downwards but the box's grow
    // upwards, so (60, 60) becomes (70, 80). The box keeps its place after the touch ends.
    EXPECT_EQ(spectrum->resizedRect(), QRectF(70, 80, 200, 60));
}

TEST_F(AudioToolScreenTest, EachTapOnThePadAnnouncesTheTempoOnce)
{
    ManualClock clock;
    BPMTapViewController pad(clock);
    // The cast is unchecked, so the next line confirms that the first child really is the tap view
    // before it is used.
    BPMTapView* tapView = static_cast<BPMTapView*>(pad.view()->children().first());
    ASSERT_EQ(tapView, pad.tapView());
    EXPECT_EQ(pad.contentSizeForViewInPopover(), QSize(320, 400));
    int announcements = 0;
    const auto observer = NotificationCenter::defaultCenter().addObserver(
        NotificationName::TapBPMDidUpdate, nullptr, [&](const Notification&) { ++announcements; });
    const Touch tap = Touch::at(tapView, QPointF(100, 100));
    tapView->touchesBegan({tap});
    clock.advance(secondsToDuration(0.5));
    tapView->touchesBegan({tap});
    // The first tap is announced as well, although it has no interval yet. The second comes 0.5 s
    // later, and 60 / 0.5 gives 120.
    EXPECT_EQ(announcements, 2);
    EXPECT_EQ(tapView->averageBPM(), 120);
    tapView->touchesBegan({tap});
    EXPECT_EQ(announcements, 2) << "a tap at the same instant carries no interval";
    // The default center is shared and outlives this test, while the observer holds a reference to
    // a local counter, so it has to be removed before the test returns.
    NotificationCenter::defaultCenter().removeObserver(observer);
}

} // namespace
