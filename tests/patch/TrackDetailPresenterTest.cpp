/*
 * Runs the track detail panel against a real application controller and the example project, with
 * the windows around it replaced by mocks and a fake host. Tests open a track by posting the
 * mixer's double-tap notification, then tap the channel grid, step to neighbouring tracks or post
 * a refresh. They read the results from the panel, the track's channels, the fake host and the
 * stored settings. The grid and the track controls are fetched through the presenter and the
 * factory, so a track must be open before a helper uses them.
 */
#include "patch/TrackDetailPresenter.h"

#include "FakeTrackDetailHost.h"
#include "InstantAnimations.h"
#include "OutputItemViewSubControllerTestAccess.h"
#include "ShowFixtures.h"
#include "TestHome.h"
#include "core/LoggedAlerts.h"
#include "core/OstrellaAppDelegate.h"
#include "core/OutputController.h"
#include "core/SettingsDefaults.h"
#include "engine/OutputState.h"
#include "engine/TrackDMXConverter.h"
#include "patch/ResizeableGridView.h"
#include "patch/TrackChannelsViewController.h"
#include "patch/TrackInfoDetailView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/ManualScreenTime.h"
#include "platform/uikit/SegmentedControl.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "screens/Screens.h"
#include "shell/MixerTrackDetailFactory.h"
#include "shell/PatchChannelMapHost.h"
#include "show/FirstRunInstaller.h"
#include "show/KVDMXChannel.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "show/ShowData.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {
// The example project with a colour changer in RGB and in CMY and two XY tracks in a group.
// The panel opens over a fake window with the mixer's real track controls and a headless
// controller; the main window's screen passes the title and the toolbar's set to the fake.
class TrackDetailPresenterTest : public ::testing::Test {
protected:
    InstantAnimations instantAnimations_;

    TrackDetailPresenterTest()
    {
        // Home folder and stored settings are reset before the controller is built, so nothing
        // left by an earlier test, such as a stored track index, can reach it. The defaults are
        // registered again after the reset.
        TestHome::reset();
        UserDefaults::resetStandardForTesting();
        SettingsDefaults::registerInStandardStore();
        controller = std::make_unique<OstrellaAppDelegate>();
        channelMap = std::make_unique<PatchChannelMapHost>(host.root, alerts, controller->state());
        factory = std::make_unique<MixerTrackDetailFactory>(
            popovers, controller->show().projectColors, controller->output().trackEdits(), nullptr,
            [this] { return controller->audio(); }, *channelMap);
        trackDetail
            = std::make_unique<TrackDetailPresenter>(TrackDetailPresenter::Parts{popovers, alerts, host, *factory},
                TrackDetailPresenter::Components{
                    controller->show(), controller->state(), controller->midi(), controller->screens()});
        forwardToolbar();
        Screens screens;
        screens.mixer = mixer;
        screens.mainWindow = &mainWindow;
        screens.alerts = &alerts;
        screens.trackDetail = *trackDetail;
        // The screens are registered before launching finishes and before the project is loaded,
        // so the controller already has the mixer, window and presenter to work with when the load
        // is posted.
        controller->registerScreens(screens);
        controller->lifecycle().didFinishLaunching();
        NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile,
            FirstRunInstaller::projectsFolder() + QStringLiteral("/Colour and Movers.ostrella"));
    }
    // The order matters. An empty set of screens first takes the presenter and the mocks away from
    // the controller; then the presenter goes, because it was built on the controller's show,
    // state, MIDI and screens; the controller follows.
    ~TrackDetailPresenterTest() override
    {
        controller->registerScreens(Screens());
        trackDetail.reset();
        controller.reset();
        UserDefaults::resetStandardForTesting();
    }

    // Gives the mocked main window default actions that pass the title and toolbar calls on to the
    // fake host. Tests can then read the outcome from the host instead of setting expectations on
    // the mock.
    void forwardToolbar()
    {
        ON_CALL(mainWindow, setTrackTitle(testing::_)).WillByDefault([this](const QString& title) {
            host.setTrackTitle(title);
        });
        ON_CALL(mainWindow, showMasterToolbar()).WillByDefault([this] { host.showMasterItems(); });
    }

    TrackDetailPresenter& detail() { return *trackDetail; }
    OutputItemViewSubControllerTestAccess trackControls()
    {
        return OutputItemViewSubControllerTestAccess(*factory->controls());
    }
    // Indices run through the group as well: 3 and 4 reach the two XY tracks inside it.
    TrackPtr track(int index) { return controller->show().trackObjectAtIndex(index); }
    ResizeableGridView* grid() { return detail().channelsViewController()->gridView(); }
    SegmentedControl* arrows() { return &host.arrows; }
    // Takes the same way in as a double tap in the mixer, so the test covers the notification's
    // route to the presenter too.
    void open(int index)
    {
        NotificationCenter::defaultCenter().post(NotificationName::MixerDoubleTapTrack, track(index));
    }
    static int storedIndex()
    {
        return UserDefaults::standard().integerForKey(SettingsKey::TrackDetailSelectedTrackIndex);
    }
    static bool storedShown() { return UserDefaults::standard().boolForKey(SettingsKey::ShowTrackDetailView); }
    // Goes down and up without advancing the time, which makes it a tap and never a long press.
    // The channel must have a box on the page now shown.
    void tapChannel(int channel)
    {
        const QPointF centre = QRectF(grid()->gridGeometry().boxForChannel(channel)).center();
        grid()->touchesBegan({Touch::at(grid(), centre)});
        grid()->touchesEnded({Touch::at(grid(), centre)});
    }

    ManualScreenTime time;
    FakeTrackDetailHost host;
    PopoverHost popovers;
    LoggedAlerts alerts;
    testing::NiceMock<ShowFixtures::MockMixer> mixer;
    testing::NiceMock<ShowFixtures::MockMainWindow> mainWindow;
    std::unique_ptr<OstrellaAppDelegate> controller;
    std::unique_ptr<PatchChannelMapHost> channelMap;
    std::unique_ptr<MixerTrackDetailFactory> factory;
    std::unique_ptr<TrackDetailPresenter> trackDetail;
};

TEST_F(TrackDetailPresenterTest, OpensOnEachFixtureTypeOfTheProject)
{
    // Tracks 1 and 2 share caption and layout and differ in colour mode, 0 for RGB and 1 for CMY.
    // The two XY tracks share the caption but differ in layout, 4 for coarse and 5 for fine.
    const struct {
        int index;
        const char* caption;
        int layout;
        int colorMode;
    } cases[] = {
        {0, "Custom Layout", 1, 0},
        {1, "Color Changer", 2, 0},
        {2, "Color Changer", 2, 1},
        {3, "XY Control", 4, 0},
        {4, "XY Control", 5, 0},
    };
    for (const auto& c : cases) {
        open(c.index);
        const TrackPtr shown = track(c.index);
        TrackInfoDetailView* panel = detail().trackInfoView();
        ASSERT_TRUE(panel);
        EXPECT_TRUE(detail().isShowing());
        EXPECT_EQ(panel->layoutTypeLabel()->text(), c.caption);
        EXPECT_EQ(panel->layoutTypeLabelPortrait()->text(), c.caption);
        EXPECT_EQ(panel->selectedFixtureLabel()->text(), shown->fixtureName().value_or(QString()));
        EXPECT_EQ(grid()->content(), shown->channels());
        EXPECT_EQ(grid()->channelLayoutType(), c.layout);
        EXPECT_EQ(grid()->colorModeType(), c.colorMode);
        EXPECT_EQ(trackControls().representedItem(), shown);
        EXPECT_EQ(host.trackTitle, shown->name());
        EXPECT_EQ(storedIndex(), c.index);
        EXPECT_TRUE(storedShown());
        // The project has five tracks, so the back arrow is off at index 0 and the forward arrow
        // at index 4.
        EXPECT_EQ(arrows()->isEnabledForSegment(0), c.index > 0);
        EXPECT_EQ(arrows()->isEnabledForSegment(1), c.index < 4);
    }
    EXPECT_EQ(detail().trackInfoView()->view()->frame(), QRect(0, 44, 1024, 724))
        << "the panel took the controls' place";
    // The mixer's controls are pushed one screen width of 1024 to the left, not removed, so
    // leaving the panel can bring them back to 0.
    EXPECT_EQ(host.controls.frame().x(), -1024);
    EXPECT_TRUE(host.trackDetailItemsShown) << "the title in place of the mode selector";
}

TEST_F(TrackDetailPresenterTest, GridTapsRetypeTheTrackAndStepsKeepThePage)
{
    open(1); // Wash Left: RGB on 10 to 12
    const TrackPtr wash = track(1);
    // Channel 9 had no type, so the tap gives the first one of the RGB cycle. Channel 12 already
    // carried blue and moves on from there.
    tapChannel(9);
    EXPECT_EQ((*wash->channels())[8]->type(), KVDMXChannel::Red);
    tapChannel(12);
    EXPECT_EQ((*wash->channels())[11]->type(), KVDMXChannel::Alpha) << "blue steps to alpha";
    // Moves to a later page so the step below can show that changing tracks keeps the start
    // channel. The taps on 9 and 12 come first because they lie before that page.
    grid()->setStartChannel(13);

    // The argument is a step relative to the shown track, not an index: 1 goes from track 1 to 2,
    // and the two steps of -1 further down lead back to 0.
    detail().skipToTrack(1); // Wash Right: CMY
    EXPECT_EQ(grid()->content(), track(2)->channels());
    EXPECT_EQ(grid()->startChannel(), 13);
    EXPECT_EQ(storedIndex(), 2);
    tapChannel(16);
    EXPECT_EQ((*track(2)->channels())[15]->type(), KVDMXChannel::Cyan);

    detail().skipToTrack(-1);
    detail().skipToTrack(-1); // the dimmer: a custom layout
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Custom Layout");
    EXPECT_FALSE(arrows()->isEnabledForSegment(0));
    tapChannel(20);
    EXPECT_EQ((*track(0)->channels())[19]->type(), KVDMXChannel::Power);
}

// A free channel tapped through the whole cycle of each track's fixture type: after every tap
// the channel has the cycle's next type and, in the track's frame, the byte of the track's own
// channel of that type (the level, a colour component or a position); a constant sends its
// value and a channel stepped back to none sends nothing.
TEST_F(TrackDetailPresenterTest, GridCyclesEveryFixtureTypeIntoTheFrame)
{
    using T = KVDMXChannel;
    // Far enough up to be untyped in the five tracks, which the assertion in the loop confirms.
    // Its record is at list index 99.
    constexpr int kFreeChannel = 100;
    const struct {
        int index;
        std::vector<int> cycle;
    } cases[] = {
        {0, {T::Power, T::ReversePower, T::ConstantValue, T::None}},
        {1, {T::Red, T::Green, T::Blue, T::Alpha, T::ConstantValue, T::None}},
        {2, {T::Cyan, T::Magenta, T::Yellow, T::Alpha, T::ConstantValue, T::None}},
        {3, {T::X, T::Y, T::ConstantValue, T::None}},
        {4, {T::X, T::XFine, T::Y, T::YFine, T::ConstantValue, T::None}},
    };
    for (const auto& c : cases) {
        open(c.index);
        const TrackPtr shown = track(c.index);
        // A level other than 0 keeps the byte of a power channel apart from that of a channel
        // sending nothing.
        shown->setPower(180.0f);
        KVDMXChannel& tapped = *(*shown->channels())[kFreeChannel - 1];
        ASSERT_EQ(tapped.type(), T::None) << c.index;
        // Stored before the first tap and read back when the cycle reaches the constant, which
        // also shows that stepping the type leaves the value alone.
        tapped.setValue(42);
        OutputState state;
        OutputSettings settings;
        TrackDMXConverter converter(state, settings);
        for (int type : c.cycle) {
            tapChannel(kFreeChannel);
            EXPECT_EQ(tapped.type(), type) << c.index;
            // A new zeroed frame for each tap keeps bytes of the previous type out, so a 0 for an
            // untyped channel really means that nothing was written.
            DmxFrame frame{};
            converter.buildDMXData(frame, *shown, true);
            // The tapped channel is left out by address; otherwise it could be found as its own
            // model and the comparison would prove nothing.
            const auto own = std::find_if(shown->channels()->begin(), shown->channels()->end(),
                [&](const auto& record) { return record.get() != &tapped && record->type() == type; });
            std::optional<int> expected;
            if (type == T::ConstantValue)
                expected = 42;
            else if (type == T::None)
                expected = 0;
            else if (own != shown->channels()->end())
                expected = frame[size_t((*own)->channel().value_or(1) - 1)];
            // Where the track has no other channel of this type there is no byte to compare with,
            // and the type check above has to do.
            if (expected) {
                EXPECT_EQ(frame[kFreeChannel - 1], *expected) << c.index << " type " << type;
            }
        }
        // The cycle ends at no type, so the stored end must again be what the remaining typed
        // channels give.
        EXPECT_EQ(shown->channelEnd(), QTXOstrellaOutTrack::derivedChannelEnd(shown->channels().get()))
            << "the range was recounted after every tap";
    }
}

// The type is set straight on the track, so the test posts the refresh itself. The panel has to
// follow from coarse XY to fine, then to a colour changer with its other set of controls.
TEST_F(TrackDetailPresenterTest, RefreshFollowsTheTrackTypeAndUnknownTypesKeepTheCaptions)
{
    open(3);
    const TrackPtr spot = track(3);
    spot->setFixtureType(QTXOstrellaOutTrack::XY16Bit);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(grid()->channelLayoutType(), 5);
    spot->setFixtureType(QTXOstrellaOutTrack::ColorChanger);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Color Changer");
    EXPECT_TRUE(trackControls().smSlider());
    // Type 3 has no caption of its own, so the label keeps the previous text while the grid still
    // receives 3 as its layout type.
    spot->setFixtureType(3);
    NotificationCenter::defaultCenter().post(NotificationName::TrackDetailsViewNeedReresh);
    EXPECT_EQ(detail().trackInfoView()->layoutTypeLabel()->text(), "Color Changer");
    EXPECT_EQ(grid()->channelLayoutType(), 3);
}

TEST_F(TrackDetailPresenterTest, TitleNamesTheEditableCue)
{
    auto cue = std::make_shared<QTXOstrellaCue>();
    cue->setName(QStringLiteral("Cue 2"));
    cue->setIsLocked(true);
    // Set before opening, because the title and the lock are checked right after the track opens.
    // The cue's name is added in brackets, and its lock carries over to the track's controls.
    controller->show().lastSelectedEditableCue = cue;
    open(0);
    EXPECT_EQ(host.trackTitle, "Stage Dimmer (Cue 2)");
    EXPECT_TRUE(trackControls().isLocked());
}

TEST_F(TrackDetailPresenterTest, LearnModeMarksTheTitleAndDimsTheChannels)
{
    // Learn mode is already on when the panel opens. The title then gets the learn marker, the
    // learn toolbar isn't replaced, and the channel side is dimmed and takes no touches, while the
    // track controls stay in use for learning.
    controller->midi().learn().state().inMIDILearnMode = true;
    open(1);
    EXPECT_EQ(host.trackTitle, "Wash Left (MIDI Learn)");
    EXPECT_FALSE(host.trackDetailItemsShown) << "the learn toolbar stays";
    View* right = detail().trackInfoView()->rightView();
    EXPECT_DOUBLE_EQ(right->alpha(), TrackDetailPresenter::kLearnDimmedAlpha);
    EXPECT_FALSE(right->isUserInteractionEnabled());
    EXPECT_TRUE(trackControls().isInLearnInputControlMode());
    controller->midi().learn().state().inMIDILearnMode = false;
}

TEST_F(TrackDetailPresenterTest, LeavingForgetsThePanelAndTheStoredTrack)
{
    open(2);
    // Leaving drops the panel itself, slides the mixer's controls back to x = 0 and stores -1 with
    // the shown flag off, so a later start has no track to reopen.
    detail().showMasterView();
    EXPECT_FALSE(detail().isShowing());
    EXPECT_FALSE(detail().trackInfoView());
    EXPECT_FALSE(host.heldPanel);
    EXPECT_EQ(host.controls.frame().x(), 0);
    EXPECT_FALSE(host.trackDetailItemsShown);
    EXPECT_EQ(host.titleFadedIn, false) << "the mode selector faded back in over the title";
    EXPECT_EQ(storedIndex(), -1);
    EXPECT_FALSE(storedShown());

    // The stored track reopens the panel only while it exists.
    for (int index : {5, -1}) {
        // The flag asks for the panel, but index 5 lies just past the last track and -1 stands for
        // none, so both must leave it closed.
        UserDefaults::standard().setBool(SettingsKey::ShowTrackDetailView, true);
        UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, index);
        controller->reopenTrackDetail();
        EXPECT_FALSE(detail().isShowing()) << index;
    }
    // Just the index is written here, on top of the flag set in the loop. Track 4 exists, so the
    // panel opens on it.
    UserDefaults::standard().setInteger(SettingsKey::TrackDetailSelectedTrackIndex, 4);
    controller->reopenTrackDetail();
    EXPECT_TRUE(detail().isShowing());
    EXPECT_EQ(trackControls().representedItem(), track(4));
}

TEST_F(TrackDetailPresenterTest, BlackedOutTrackShowsFadedControlsThatStillMove)
{
    // The blackout is set before opening, so the controls are built in their faded state instead
    // of being changed later.
    track(0)->setIsBlackout(true);
    open(0);
    const OutputItemViewSubControllerTestAccess item = trackControls();
    QTXFader* fader = item.slider();
    ASSERT_TRUE(fader);
    EXPECT_DOUBLE_EQ(fader->alpha(), OutputItemViewSubControllerTestAccess::kFadedFaderAlpha);
    EXPECT_DOUBLE_EQ(item.valueLabelSmallImage()->alpha(), OutputItemViewSubControllerTestAccess::kBlackoutAlpha);
    EXPECT_TRUE(item.boButton()->isSelected());
    fader->setValue(40.0f);
    // Moves the fader and then calls its change handler directly. The power becomes 40 even during
    // the blackout, so the fading is a matter of looks and doesn't block editing.
    item.changePower(fader);
    EXPECT_EQ(track(0)->power(), 40.0f);
}
} // namespace
