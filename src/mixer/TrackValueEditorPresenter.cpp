/*
 * Opens the value keypad or the colour chooser for a mixer column's track, both through the same
 * popover host. Each open method presents first and sets its members afterwards, because the close
 * handler of an earlier editor may run during presenting and clears those same members. Edits are
 * written to the track, shown in the mixer view if it still exists, and announced through
 * trackDidChange; keypad edits also reload the track tables. The close handlers end the fader
 * connections, observers and delegate link that the open methods set up.
 */
#include "mixer/TrackValueEditorPresenter.h"

#include "core/TrackEditCommands.h"
#include "mixer/MixerDetailView.h"
#include "mixer/MixerView.h"
#include "mixer/ProjectSwatches.h"
#include "mixer/TrackValueEnterViewController.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/PopoverController.h"
#include "screens/MainWindowScreen.h"
#include "screens/Screens.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaOutTrack.h"
#include "show/SettingsKeys.h"
#include "widgets/PopoverHost.h"
#include "widgets/QTXFader.h"

#include <algorithm>

namespace {
using Kind = TrackValueKeypad::Kind;
} // namespace

TrackValueEditorPresenter::TrackValueEditorPresenter(PopoverHost& popovers, MixerView& mixer, const Screens& screens,
    TrackEditCommands& trackEdits, ProjectColors& projectColors)
    : popovers_(popovers)
    , mixer_(&mixer)
    , screens_(screens)
    , trackEdits_(trackEdits)
    , projectColors_(projectColors)
{
}

TrackValueEditorPresenter::~TrackValueEditorPresenter()
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // The connections use the keypad view as their context, so they do not end by themselves when
    // this object goes, yet their lambdas use it.
    for (const QMetaObject::Connection& connection : std::as_const(faderConnections_))
        QObject::disconnect(connection);
}

void TrackValueEditorPresenter::openKeypad(QObject* column, Value value)
{
    auto* detail = qobject_cast<MixerDetailView*>(column);
    // A column of another type, or one without a track, opens nothing.
    if (!detail || !detail->representedItem())
        return;
    const TrackPtr track = detail->representedItem();
    auto host = std::make_shared<TrackValueEnterViewController>(kKeypadHeight);
    auto* view = new TrackValueEnterView(host->view());
    view->titleNavItem()->setTitle(track->name().value_or(QString()));
    // Presenting closes an editor still open, whose tidy-up must not reach the new one.
    PopoverController* popover = popovers_.present(host, QSize(), detail->powerLabel()->geometry(), detail,
        PopoverController::ArrowLeft | PopoverController::ArrowRight, [this] { closeKeypad(); });
    // The lambda holds its own pointer to the track, so edits keep going to the track the keypad
    // was opened for, even after the column shows another.
    const auto changed = [this, track] { trackValueDidChange(track); };
    const auto close = [this] { popovers_.dismiss(true); };
    const auto keyPressed = [this] {
        if (keypad())
            Log::info(QStringLiteral("Keypad value: ") + keypad()->valueLabel()->text());
        NotificationCenter::defaultCenter().post(NotificationName::MarkSelectedEditableCueDirty);
    };
    TrackValueKeypadController::Steps steps{changed, changed, keyPressed, close, close};
    // The cast goes by number, so Value and Kind must give matching cases the same number.
    keypad_ = std::make_unique<TrackValueKeypadController>(view, track, Kind(int(value)), std::move(steps));
    column_ = detail;
    const bool level = value == Value::Level;
    QList<QWidget*> passthrough;
    // A column need not have each of these faders, so null ones are left out.
    for (QWidget* fader :
        {level ? detail->slider() : detail->xSlider(), level ? detail->colorSlider() : detail->ySlider()})
        if (fader)
            passthrough.append(fader);
    popover->setPassthroughViews(passthrough);
    // Reads column_ and keypad_, so both must be set by now.
    followColumnFaders();
    view->valueLabel()->becomeFirstResponder();
}

// The column's faders stay usable beside the keypad: the field shows what they set, and a
// moved X or Y fader makes the keypad edit that axis.
void TrackValueEditorPresenter::followColumnFaders()
{
    MixerDetailView* column = column_;
    // With the keypad view as context, Qt drops the connections when the view is destroyed, even
    // if closeKeypad has not run.
    QObject* context = keypad();
    auto copyLevel = [this] {
        // The text is the column label's, not computed from the fader, so the field shows whatever
        // the label holds when this handler runs.
        if (columnShowsKeypadTrack())
            keypad_->setFieldText(column_->powerLabel()->text());
    };
    auto followAxis = [this](Kind kind) {
        if (columnShowsKeypadTrack())
            keypad_->followAxis(kind);
    };
    for (QTXFader* fader : {column->slider(), column->colorSlider()})
        if (fader)
            faderConnections_.append(QObject::connect(fader, &Control::valueChanged, context, copyLevel));
    if (QTXFader* fader = column->xSlider())
        faderConnections_.append(
            QObject::connect(fader, &Control::valueChanged, context, [followAxis] { followAxis(Kind::X); }));
    if (QTXFader* fader = column->ySlider())
        faderConnections_.append(
            QObject::connect(fader, &Control::valueChanged, context, [followAxis] { followAxis(Kind::Y); }));
}

// A scrolled or reloaded mixer hands the column to another track: its faders then move that
// track, and the keypad, which writes its own track from the field, must not take their value.
bool TrackValueEditorPresenter::columnShowsKeypadTrack() const
{
    return keypad_ && column_ && column_->representedItem() == keypad_->track();
}

// The column shows the new value, the output follows at the next tick and the edited cue is
// marked changed; the field keeps what it shows.
void TrackValueEditorPresenter::trackValueDidChange(const TrackPtr& track)
{
    // The mixer may be gone before this object; the tables and the edit commands are still told.
    if (MixerView* mixer = mixer_.data())
        mixer->updateTrackInfoForTrack(track);
    screens_.mainWindow->reloadTrackTables();
    trackEdits_.trackDidChange();
}

void TrackValueEditorPresenter::closeKeypad()
{
    for (const QMetaObject::Connection& connection : std::as_const(faderConnections_))
        QObject::disconnect(connection);
    faderConnections_.clear();
    // A step button still held down must not go on writing to the track after the popover has
    // closed.
    if (keypad_)
        keypad_->stopRepeats();
    // The assignment frees the controller of the keypad closed before this one. The current one
    // stays alive until the next close or the end of the presenter.
    closedKeypad_ = std::move(keypad_);
    column_ = nullptr;
}

void TrackValueEditorPresenter::openColorPicker(QObject* column, ColorEnd end)
{
    auto* detail = qobject_cast<MixerDetailView*>(column);
    MixerView* mixer = mixer_.data();
    // The popover is anchored in the mixer's parent, so without a mixer or a parent there is
    // nowhere to show it.
    if (!detail || !detail->representedItem() || !mixer || !mixer->parentWidget())
        return;
    const TrackPtr track = detail->representedItem();
    const std::optional<Color> color = end == ColorEnd::Start ? track->startColor() : track->endColor();
    const bool swatches = UserDefaults::standard().boolForKey(SettingsKey::ColorPickerShowingSwatches);
    auto host = std::make_shared<TrackValueEnterViewController>(swatches
            ? TrackValueEnterViewController::kChooserHeight
            : TrackValueEnterViewController::kChooserHeightWithoutSwatches);
    // A track without a colour at this end starts the chooser at white; nothing is written to the
    // track until a colour is reported.
    auto* chooser = new ColorChooser(
        FRGBColor::fromColor(color.value_or(Color::white())), track->colorModeType().value_or(0), host->view());
    // The chooser gets its full height even when the popover opens at the smaller one, so showing
    // the swatches later only needs a taller popover.
    chooser->setFrame(
        QRect(0, 0, TrackValueEnterViewController::kWidth, TrackValueEnterViewController::kChooserHeight));
    QWidget* container = mixer->parentWidget();
    popovers_.present(host, QSize(), colorAnchor(detail, end, container), container, PopoverController::ArrowUp,
        [this] { closeColorPicker(); });
    // Must follow present: the close handler of an earlier chooser hands chooserColors_ back to
    // the project, and lending sooner would put the new list in its place. The chooser then works
    // on this member through a pointer, so the member must not be replaced while it shows.
    chooserColors_ = ProjectSwatches::lend(projectColors_);
    chooser->setProjectColors(&chooserColors_);
    chooser->setDelegate(this);
    chooser_ = chooser;
    colorTrack_ = track;
    colorEnd_ = end;
    TrackValueEnterViewController::followSwatchRows(this, [this](int height) {
        // The popover is looked up at each change, since it may be gone by the time the rows
        // change.
        if (PopoverController* popover = popovers_.dismissablePopUp())
            popover->setPopoverContentSize({TrackValueEnterViewController::kWidth, height}, false);
    });
}

// The column's colour button in the mixer's container, kept clear of the container's edges.
QRect TrackValueEditorPresenter::colorAnchor(MixerDetailView* column, ColorEnd end, QWidget* container) const
{
    const QWidget* button = end == ColorEnd::Start ? static_cast<QWidget*>(column->topLeftMixerButton())
                                                   : static_cast<QWidget*>(column->topRightMixerButton());
    QRect anchor(button->mapTo(container, QPoint(0, 0)), button->size());
    const int rightLimit = container->width() - kAnchorRightInset;
    // Only the anchor's left edge is limited and its size stays. In a container 1024 wide the
    // limit is 944, so a button at 980 is anchored at 944 and one at 20 at 50.
    if (anchor.x() > rightLimit)
        anchor.moveLeft(rightLimit);
    else if (anchor.x() < kAnchorLeftLimit)
        anchor.moveLeft(kAnchorLeftLimit);
    return anchor;
}

void TrackValueEditorPresenter::colorChosen(const FRGBColor& reported)
{
    // The track is cleared when the chooser closes, so a colour reported after that is dropped.
    if (!colorTrack_)
        return;
    const Color color{reported.r, reported.g, reported.b, reported.a};
    MixerView* mixer = mixer_.data();
    if (colorEnd_ == ColorEnd::Start) {
        colorTrack_->setStartColor(color);
        if (mixer)
            mixer->setColorForStartButtonOnTrack(color, colorTrack_);
    } else {
        colorTrack_->setEndColor(color);
        if (mixer)
            mixer->setColorForEndButtonOnTrack(color, colorTrack_);
    }
    trackEdits_.trackDidChange();
    popovers_.markColorDataDirty();
}

void TrackValueEditorPresenter::closeColorPicker()
{
    NotificationCenter& center = NotificationCenter::defaultCenter();
    center.removeObserver(this, ColorChooser::hideColorSwatchRowsNotification);
    center.removeObserver(this, ColorChooser::showColorSwatchRowsNotification);
    // The chooser may outlive this call, so it is cut off first and can no longer report a colour.
    if (chooser_)
        chooser_->setDelegate(nullptr);
    // Copies of the slots edited in the chooser reach the project only here.
    ProjectSwatches::takeBack(chooserColors_, projectColors_);
    chooser_ = nullptr;
    colorTrack_ = nullptr;
}

void TrackValueEditorPresenter::reloadControlsPopups()
{
    // The chooser is told by a notification that carries the track's current colour, which may be
    // empty, while the keypad is called directly. An editor that is not open is skipped.
    if (chooser_ && colorTrack_) {
        const std::optional<Color> color
            = colorEnd_ == ColorEnd::Start ? colorTrack_->startColor() : colorTrack_->endColor();
        NotificationCenter::defaultCenter().post(ColorChooser::colorNeedsUpdatingFromCueSwitchNotification, color);
    }
    if (keypad_)
        keypad_->showTrackValue();
}
