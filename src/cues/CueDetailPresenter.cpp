/*
 * Finds the cue's pad, wraps the application's commands as callbacks for a new detail screen, and
 * shows that screen in a navigation controller anchored at the pad's name button. The presenter
 * keeps the screen only while the popover is open, and a learned MIDI message reaches it through
 * that pointer. The callbacks hold this presenter, so it has to outlive the screens it opens.
 */
#include "cues/CueDetailPresenter.h"

#include "core/CueCommands.h"
#include "cues/CueDetailViewController.h"
#include "cues/CuePictureFiles.h"
#include "cues/CueSceneDetailView.h"
#include "cues/CueSceneView.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "remote/MIDIInputController.h"
#include "remote/MIDILearn.h"
#include "show/QTXOstrellaCue.h"
#include "show/ShowData.h"
#include "widgets/CueNameButton.h"
#include "widgets/PopoverHost.h"

namespace {
const QString kLockTitle = QStringLiteral("Lock");
const QString kUnlockTitle = QStringLiteral("Unlock");

} // namespace

CueDetailPresenter::CueDetailPresenter(Parts window, ShowData& show, CueCommands& commands, MIDIInputController& midi)
    : window_(window)
    , show_(show)
    , commands_(commands)
    , midi_(midi)
{
}

CueDetailPresenter::~CueDetailPresenter() = default;

void CueDetailPresenter::presentCueDetail(const CuePtr& cue)
{
    View* root = &window_.root;
    // Without a visible pad there is nothing to anchor to, so the request is dropped before a
    // screen is made.
    CueSceneDetailView* pad = window_.pages.detailViewForItem(cue);
    if (!pad || !pad->isVisible())
        return;
    CueDetailViewController::Services services;
    services.nameTaken = [this](const QString& name) { return commands_.checkForNameAvailability(name); };
    services.reloadCueView = [this] { commands_.reloadCueView(); };
    services.cues = [this]() -> const CueList& { return show_.cueScenes; };
    services.midiAvailable = [this] { return midi_.midiConnected(); };
    services.dismiss = [this](bool animated) { window_.popovers.dismiss(animated); };
    cueDetailViewController_
        = std::make_shared<CueDetailViewController>(cue, CuePictureFiles(DataHome::standard()), services);
    // Set before the view is loaded: the screen stores the text and shows it when its rows are
    // first filled.
    cueDetailViewController_->setMidiCommandText(midiCommandText(cue));
    auto navigation = std::make_shared<NavigationController>(cueDetailViewController_);
    // Needs the new screen in place, since the button becomes its child and goes into its
    // navigation item.
    addLockButton(cue);
    QWidget* button = pad->nameButton();
    // The anchor is given in root's coordinates, so the button's corner is mapped there first.
    window_.popovers.present(navigation, QSize(), QRect(button->mapTo(root, QPoint(0, 0)), button->size()), root,
        PopoverController::ArrowUp | PopoverController::ArrowDown, [this] {
            // Both pointers go together, because the lock button belongs to the screen.
            cueDetailViewController_.reset();
            lockButton_ = nullptr;
        });
}

QString CueDetailPresenter::midiCommandText(const CuePtr& cue) const
{
    MIDIInputController& midi = midi_;
    return midi.learn().cueTriggerDescription(cue, midi.midiMapChannelDependent());
}

void CueDetailPresenter::updateMIDICommandText()
{
    if (!cueDetailViewController_)
        return;
    // The text has to be stored first, as updateData redraws the row from it.
    cueDetailViewController_->setMidiCommandText(midiCommandText(cueDetailViewController_->representedCue()));
    cueDetailViewController_->updateData();
}

// Only a cue recorded from tracks can be locked.
void CueDetailPresenter::addLockButton(const CuePtr& cue)
{
    // Cleared first, so that the early return leaves no pointer to an earlier screen's button.
    lockButton_ = nullptr;
    // A cue without a type counts as recorded from tracks.
    if (cue->cueType().value_or(QTXOstrellaCue::FromTracks) != QTXOstrellaCue::FromTracks)
        return;
    lockButton_ = new BarButtonItem(LocalizedStrings::localizedString(cue->isLocked() ? kUnlockTitle : kLockTitle),
        BarButtonItem::Style::Plain, cueDetailViewController_.get());
    // The button is also the connection's context, so the connection ends with it. Without an
    // answer from the command the title stays.
    QObject::connect(lockButton_, &BarButtonItem::triggered, lockButton_, [this] {
        if (const auto title = commands_.lockCueAction())
            lockButton_->setTitle(*title);
    });
    cueDetailViewController_->navigationItem().setLeftBarButtonItem(lockButton_);
}

void CueDetailPresenter::saveImagesFromImage(const CuePtr& cue)
{
    if (cue)
        CuePictureFiles(DataHome::standard()).saveThumbnails(*cue);
}
