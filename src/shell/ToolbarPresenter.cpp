/*
 * Connects the master toolbar's controls to the output, cover flow, MIDI and host objects handed
 * in, and builds the two popovers that open from it. The constructor makes the connections and
 * starts the MIDI watch, which the destructor stops. Each popover is built afresh on a press. The
 * open level slider is held through a weak pointer, so a level set from elsewhere reaches it while
 * it exists and is ignored otherwise.
 */
#include "shell/ToolbarPresenter.h"

#include "core/CoverFlowCommands.h"
#include "core/OutputCommands.h"
#include "core/ShowConfirmations.h"
#include "engine/OutputEngine.h"
#include "engine/OutputState.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SegmentedControl.h"
#include "platform/uikit/Slider.h"
#include "remote/MIDIInputController.h"
#include "shell/MasterLevelViewController.h"
#include "shell/MasterToolbar.h"
#include "shell/MixerActionsViewController.h"
#include "widgets/CustomBackButton.h"
#include "widgets/MIDIConnectionWatch.h"
#include "widgets/PopoverHost.h"

namespace {
// Width of the track images' end cap, which keeps its shape while the rest stretches to the
// slider's length.
constexpr int kSliderCap = 15;
} // namespace

ToolbarPresenter::ToolbarPresenter(Window window, const ControllerParts& parts)
    : window_(window)
    , parts_(parts)
{
    wireButtons();
    followMIDIConnections();
}

ToolbarPresenter::~ToolbarPresenter()
{
    // The watch is keyed by this, the same pointer followMIDIConnections() starts it with.
    MIDIConnectionWatch::stop(this);
}

void ToolbarPresenter::wireButtons()
{
    MasterToolbar* bar = &window_.bar;
    Host& host = window_.host;
    OutputCommands& output = parts_.output;
    CoverFlowCommands& coverFlow = parts_.coverFlow;
    // The button shows the present level from the start; after that the slider's handler renews
    // the title.
    bar->setMasterLevelTitle(OutputEngine::masterLevelTitle(parts_.engineState.mMasterDMXOutputLevel));
    // The bar is the context object of these connections, so they end with it. A captured
    // reference such as output names the object itself, not the local, so the lambdas stay valid
    // after this method returns. Those that capture this need the presenter to be alive whenever a
    // button fires.
    QObject::connect(bar->masterSegmentedControl(), &Control::valueChanged, bar,
        [bar, &output] { output.changeOutputMode(bar->masterSegmentedControl()->selectedSegmentIndex()); });
    QObject::connect(bar->blackoutButton(), &Control::touchUpInside, bar, [&output, &coverFlow] {
        output.blackoutAction();
        coverFlow.showBlackoutLabel();
    });
    QObject::connect(
        bar->coverFlowButton(), &BarButtonItem::triggered, bar, [&coverFlow] { coverFlow.enterFlowCoverMode(); });
    QObject::connect(bar->masterLevelButton(), &Control::touchUpInside, bar, [this] { masterLevelAction(); });
    QObject::connect(bar->actionButton(), &Control::touchUpInside, bar, [this] { tracksActionButton(); });
    QObject::connect(
        bar->bottomViewButton(), &Control::touchUpInside, bar, [&host] { host.openMixerViewToggleActions(); });
    QObject::connect(bar->editButton(), &BarButtonItem::triggered, bar, [&host] { host.masterEditAction(); });
    QObject::connect(bar->doneButton(), &BarButtonItem::triggered, bar, [&host] { host.masterEndEditAction(); });
    QObject::connect(bar->trackDetailBackButton(), &Control::touchUpInside, bar, [&host] { host.showMasterView(); });
    MIDIInputController& midi = parts_.midi;
    // The learn set's buttons are fetched only once the bar reports them built, so their
    // connections are made inside this handler and not with the others.
    QObject::connect(bar, &MasterToolbar::midiLearnItemsBuilt, bar, [bar, &host, &midi] {
        QObject::connect(
            bar->trackDetailLearnBackButton(), &Control::touchUpInside, bar, [&host] { host.showMasterView(); });
        QObject::connect(
            bar->learnDoneButton(), &BarButtonItem::triggered, bar, [&midi] { midi.learn().endMIDILearnMode(); });
    });
}

// The track detail's action button follows MIDI whichever set is shown.
void ToolbarPresenter::followMIDIConnections()
{
    MasterToolbar* bar = &window_.bar;
    MIDIConnectionWatch::start(
        this, [bar] { bar->setTrackDetailActionButtonHidden(false); },
        [bar] { bar->setTrackDetailActionButtonHidden(true); });
    // The two callbacks answer changes; this reads the state at the start, so a device that is
    // already connected shows the button too.
    bar->setTrackDetailActionButtonHidden(!parts_.midi.midiConnected());
}

void ToolbarPresenter::masterLevelAction()
{
    auto content = std::make_shared<MasterLevelViewController>();
    content->setTitle(kMasterLevelTitle);
    auto navigation = std::make_shared<NavigationController>(content);
    auto* slider = new Slider(kMasterLevelSliderFrame, content->view());
    // The range is set before the value, so the level is placed on the scale from 0 to 1: 0.5 puts
    // the knob halfway.
    slider->setMinimumValue(0.0f);
    slider->setMaximumValue(1.0f);
    slider->setValue(parts_.engineState.mMasterDMXOutputLevel.load());
    // Changes are reported during the drag, so the output level and the button's title follow the
    // finger and not just its release.
    slider->setContinuous(true);
    slider->setMinimumTrackImage(Image::named(QStringLiteral("slider_master_fg.png")).stretchable(kSliderCap, 0));
    slider->setMaximumTrackImage(Image::named(QStringLiteral("slider_master_bg.png")).stretchable(kSliderCap, 0));
    slider->setThumbImage(Image::named(QStringLiteral("slider_master_knob.png")));
    slider->setThumbImage(Image::named(QStringLiteral("slider_master_knob.png")), Button::Highlighted);
    slider->show();
    QObject::connect(slider, &Control::valueChanged, slider, [this, slider] {
        parts_.output.setMasterDMXOutputLevel(slider->value());
        window_.bar.setMasterLevelTitle(OutputEngine::masterLevelTitle(slider->value()));
    });
    masterDMXOutputLevelSlider_ = slider;
    Button* anchor = window_.bar.masterLevelButton();
    View& root = window_.root;
    // The popover is shown in the root view, so the button's origin is mapped into that view's
    // coordinates first. The closure clears the slider pointer, after which
    // setMasterLevelSliderValue() does nothing.
    window_.popovers.present(navigation, MasterLevelViewController::kSize,
        QRect(anchor->mapTo(&root, QPoint(0, 0)), anchor->size()), &root, PopoverController::ArrowUp,
        [this] { masterDMXOutputLevelSlider_.clear(); });
}

// Moves the open slider to a level set elsewhere. It changes neither the output nor the button's
// title.
void ToolbarPresenter::setMasterLevelSliderValue(float level)
{
    if (masterDMXOutputLevelSlider_)
        masterDMXOutputLevelSlider_->setValue(level);
}

void ToolbarPresenter::tracksActionButton()
{
    OutputCommands& output = parts_.output;
    ShowConfirmations& confirmations = parts_.confirmations;
    MIDIInputController& midi = parts_.midi;
    // The menu gets closures and no controller of its own. MIDI availability is a question asked
    // when the closure runs, not a value stored when the menu is built.
    MixerActions actions;
    actions.enableAll = [&output] { output.enableAllAction(); };
    actions.disableAll = [&output] { output.disableAllAction(); };
    actions.resetTracks = [&confirmations] { confirmations.resetTracksAction(); };
    actions.clearTracks = [&confirmations] { confirmations.clearTracksAction(); };
    actions.clearCues = [&confirmations] { confirmations.clearCuesButton(); };
    actions.enterMIDILearnMode = [&midi] { midi.learn().enterMIDILearnMode(); };
    actions.midiAvailable = [&midi] { return midi.midiConnected(); };
    Button* anchor = window_.bar.actionButton();
    // The rectangle is the button's frame relative to the toolbar, unlike the master level
    // popover's, which is mapped to the root view.
    window_.popovers.present(std::make_shared<MixerActionsViewController>(std::move(actions)), QSize(), anchor->frame(),
        &window_.bar, PopoverController::ArrowUp);
}

bool ToolbarPresenter::isStacksMode(int mode)
{
    return mode == OutputState::kStacksMode;
}
