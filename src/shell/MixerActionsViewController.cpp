/*
 * Builds a column of action buttons and keeps a MIDI Learn button below them in step with MIDI
 * availability. loadView creates the five fixed buttons; viewWillAppear sets the size, adds the
 * extra button if needed and starts the connection watch, whose callbacks resize the menu and fade
 * the button. viewDidDisappear undoes this, so the watch runs only between the two.
 */
#include "shell/MixerActionsViewController.h"

#include "patch/PatchPanelControls.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Button.h"
#include "widgets/MIDIConnectionWatch.h"

namespace {
// Rows start at y 14, 68, 122, 176 and 230. The fifth ends at 274, leaving 20 points of the
// 294-point menu below it.
constexpr QRect kFirstButton{20, 14, 250, 44};
constexpr int kRowHeight = 54;
} // namespace

MixerActionsViewController::MixerActionsViewController(MixerActions actions, QObject* parent)
    : ViewController(parent)
    , actions_(std::move(actions))
{
    setContentSizeForViewInPopover(kSize);
}

MixerActionsViewController::~MixerActionsViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MixerActionsViewController::loadView()
{
    // The root view must be set first, because addButton places its buttons in view().
    setView(new View(QRect(QPoint(0, 0), kSize)));
    enableAllButton_ = addButton(QStringLiteral("Enable All"), 0, actions_.enableAll);
    disableAllButton_ = addButton(QStringLiteral("Disable All"), 1, actions_.disableAll);
    resetTracksButton_ = addButton(QStringLiteral("Reset Tracks"), 2, actions_.resetTracks);
    clearTracksButton_ = addButton(QStringLiteral("Clear Tracks"), 3, actions_.clearTracks);
    clearCuesButton_ = addButton(QStringLiteral("Clear Cues"), 4, actions_.clearCues);
}

Button* MixerActionsViewController::addButton(const QString& title, int row, const std::function<void()>& action)
{
    auto* button = new Button(kFirstButton.translated(0, row * kRowHeight), view());
    PatchPanelControls::styleConfirmButton(button);
    button->setTitle(LocalizedStrings::localizedString(title));
    // The lambda keeps its own copy of the action, so the reference parameter need not outlive
    // this call.
    connect(button, &Button::touchUpInside, this, [action] {
        if (action)
            action();
    });
    return button;
}

// Needs a loaded view, since the position comes from the Clear Cues button: 230 + 54 = 284, ending
// at 328 in the 348-point menu.
void MixerActionsViewController::createMIDILearnButton(double alpha)
{
    auto* button = new Button(clearCuesButton_->frame().translated(0, kMIDILearnOffset), view());
    PatchPanelControls::styleConfirmButton(button);
    button->setTitle(kMIDILearnTitle);
    button->setAlpha(alpha);
    // A child added to a parent that is already visible stays hidden until shown, as happens when
    // MIDI connects while the menu is open.
    button->show();
    connect(button, &Button::touchUpInside, this, [this] {
        if (actions_.enterMIDILearnMode)
            actions_.enterMIDILearnMode();
    });
    midiLearnButton_ = button;
}

void MixerActionsViewController::viewWillAppear(bool)
{
    // Forces the view to load, so that clearCuesButton_ exists before the MIDI Learn button is
    // placed under it.
    view();
    const bool available = actions_.midiAvailable && actions_.midiAvailable();
    setContentSizeForViewInPopover(available ? kSizeWithMIDI : kSize);
    if (available && !midiLearnButton_)
        createMIDILearnButton(1.0);
    // Clears earlier registrations, so appearing twice in a row does not leave doubled observers.
    NotificationCenter::defaultCenter().removeObserver(this);
    MIDIConnectionWatch::start(
        this, [this] { midiConnected(); }, [this] { midiDisconnected(); });
}

void MixerActionsViewController::viewDidDisappear(bool)
{
    // Deleting the button empties the QPointer, so the next appearance builds a new one if MIDI is
    // available.
    delete midiLearnButton_.data();
    NotificationCenter::defaultCenter().removeObserver(this);
}

void MixerActionsViewController::midiConnected()
{
    setContentSizeForViewInPopover(kSizeWithMIDI);
    // A new button starts invisible for the fade; one left by an earlier disconnection is reused
    // and fades in from its current alpha.
    if (!midiLearnButton_)
        createMIDILearnButton(0.0);
    Animation(kFadeSeconds).alpha(midiLearnButton_, 1.0).commit();
}

// The button stays in place, invisible.
void MixerActionsViewController::midiDisconnected()
{
    setContentSizeForViewInPopover(kSize);
    if (midiLearnButton_)
        Animation(kFadeSeconds).alpha(midiLearnButton_, 0.0).commit();
}
