/*
 * Shows and edits one stack item in a popover: loadView builds the rows from detail_, and accepted
 * edits go back into detail_ before the controls are refreshed. Name and fade arrive through the
 * text field delegate, fade also through the slider, and hold through a picker pushed on the
 * navigation controller. The action row asks for confirmation first, then posts notifications
 * chosen by the cue's type instead of changing the cue here. While a field is being edited, the
 * hold and action rows ignore taps.
 */
#include "cues/StackCueDetailViewController.h"

#include "cues/CueDetailImageControlHeader.h"
#include "cues/FadeTimeEntry.h"
#include "cues/InputRecording.h"
#include "cues/StackTimecode.h"
#include "cues/StackTimingRows.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/DataHome.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/PopoverController.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TableViewCell.h"
#include "show/NotificationNames.h"
#include "widgets/TimePickerViewController.h"

#include <algorithm>

namespace {
const QColor kGroupedBackground(197, 204, 212);
constexpr int kInset = 10;
constexpr int kRowHeight = 44;
constexpr int kFirstRowTop = CueDetailImageControlHeader::kFrame.height();
constexpr int kGroupGap = 10;
// The confirmation is made with Cancel and then OK; an answer with an index other than this leaves
// the cue as it is.
constexpr int kOKButtonIndex = 1;
const QColor kDimmedText(128, 128, 128);
constexpr int kNameFontSize = 14;
constexpr QRect kNameLabelFrame{10, 0, 90, kRowHeight};

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

void alert(const char* title, const char* message)
{
    // A null message becomes an empty text. No delegate is given, so closing this alert does not
    // reach alertViewClickedButtonAtIndex.
    AlertView::create(localized(title), message ? localized(message) : QString(), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// The identity wrapper keeps the second argument out of deduction: Payload comes from the topic
// alone, and the argument is converted to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}
} // namespace

// The cue list is held by reference and must outlive the controller. The hooks capture this and
// read detail_ and cues_, which are declared before pictures_ and so are ready when it is built.
StackCueDetailViewController::StackCueDetailViewController(
    std::shared_ptr<QTXOstrellaCueStackItem> item, const CueList& cues)
    : detail_(std::move(item), cues)
    , cues_(cues)
    , pictures_(
          *this, [this] { return representedCue(); }, CuePictureFiles(DataHome::standard()),
          CuePictureControls::Hooks{.cues = [this] { return cues_; },
              .pictureChosen = [] { post(NotificationName::UpdateStacksTableViews); },
              .returned =
                  [this] {
                      if (masterPopUp_)
                          masterPopUp_->setPopoverContentSize(kShownSize, true);
                  }})
{
    setTitle(detail_.cueName());
}

CuePtr StackCueDetailViewController::representedCue() const
{
    return detail_.item()->cue();
}

// The popover is a plain pointer set from outside and not owned here; while it is null, nothing is
// dismissed or resized.
void StackCueDetailViewController::dismissPopover(bool animated)
{
    if (masterPopUp_)
        masterPopUp_->dismissPopoverAnimated(animated);
}

// An item without a cue counts as VisualizerData, which gives it no action row; a cue that has no
// type set counts as FromTracks.
int StackCueDetailViewController::cueType() const
{
    const CuePtr cue = representedCue();
    return cue ? cue->cueType().value_or(QTXOstrellaCue::FromTracks) : QTXOstrellaCue::VisualizerData;
}

StackCueDetailViewController::~StackCueDetailViewController() = default;

void StackCueDetailViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kInitialSize));
    root->setBackgroundColor(kGroupedBackground);
    imageHeaderView_ = new CueDetailImageControlHeader(CueDetailImageControlHeader::kFrame, root);
    pictures_.attach(imageHeaderView_);
    const int rowWidth = kInitialSize.width() - 2 * kInset;

    auto* nameRow
        = new TableViewCell(QRect(kInset, kFirstRowTop, rowWidth, kRowHeight), QStringLiteral("CueDetailCell"), root);
    nameRow->setSelectionStyle(TableViewCell::SelectionStyle::None);
    auto* nameLabel = new Label(kNameLabelFrame, nameRow->contentView());
    nameLabel->setFont(Fonts::boldSystem(kNameFontSize));
    nameLabel->setText(localized("Name"));
    // With a row 300 wide the field runs from x 100 to 290, leaving 10 at the right edge; its
    // height is 24, with 10 above and below.
    textField_ = new TextField(QRect(100, 10, rowWidth - 110, kRowHeight - 20), nameRow->contentView());
    textField_->setText(detail_.cueName());
    textField_->setDelegate(this);

    for (QWidget* view :
        {static_cast<QWidget*>(nameRow), static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(textField_.data())})
        view->show();
    // The rows take their starting values from detail_ once. Later changes come back through the
    // two callbacks, or for a typed fade through textFieldShouldReturn.
    const StackTimingRows rows = StackTimingRows::build(root, QPoint(kInset, kFirstRowTop + kRowHeight), rowWidth,
        {detail_.fadeTime(), detail_.holdTime(), kSliderMaximum},
        {this, this, [this](float seconds) { setTransitionDurationIn(seconds); }, [this] { selectHoldRow(); }});
    sliderCtl_ = rows.slider;
    valueLabelField_ = rows.fadeField;
    holdValueLabel_ = rows.holdValue;
    // Three rows of 44 and a gap of 10 put the action row 142 below the picture header.
    buildActionRow(root, kFirstRowTop + 3 * kRowHeight + kGroupGap);
    setView(root);
}

// Freeze, re-record from input or make editable, by the cue's type.
void StackCueDetailViewController::buildActionRow(View* root, int top)
{
    const int type = cueType();
    // This also returns for an item without a cue, so representedCue() can be dereferenced further
    // down.
    if (type == QTXOstrellaCue::VisualizerData)
        return;
    const char* action = type == QTXOstrellaCue::FromDMXInput ? "Record From Input"
        : type == QTXOstrellaCue::Frozen                      ? "Make Editable"
                                                              : "Freeze Cue";
    actionRow_ = new Button(QRect(kInset, top, kInitialSize.width() - 2 * kInset, kRowHeight), root);
    actionRow_->setButtonType(Button::RoundedRect);
    actionRow_->setTitleFont(Fonts::boldSystem(16));
    actionRow_->setContentHorizontalAlignment(Button::Alignment::Center);
    actionRow_->setTitle(localized(action) + QStringLiteral("..."));
    // Grey for a cue without tracks while input recording is off; selectable by type alone.
    const std::shared_ptr<TrackList> tracks = representedCue()->tracks();
    const bool dimmed = (!tracks || tracks->empty()) && !InputRecording::enabled();
    actionRow_->setTitleColor(dimmed ? kDimmedText : QColor(Qt::black));
    connect(actionRow_, &Control::touchUpInside, this, [this] { selectActionRow(); });
    actionRow_->show();
}

// Recording is looked up at the time of the tap, not when the row is built, so switching it on
// later makes an input cue's row respond. Other types do not depend on it.
bool StackCueDetailViewController::actionRowSelectable() const
{
    return actionRow_ && (cueType() != QTXOstrellaCue::FromDMXInput || InputRecording::enabled());
}

void StackCueDetailViewController::selectActionRow()
{
    if (editing() || !actionRowSelectable())
        return;
    const int type = cueType();
    const char* title = type == QTXOstrellaCue::FromTracks ? "Confirm Freeze" : "Confirm Overwrite";
    const char* message = type == QTXOstrellaCue::FromTracks ? "This cue will no longer be editable"
        : type == QTXOstrellaCue::Frozen ? "Existing cue data will be overwritten with current tracks"
                                         : nullptr;
    confirmation_ = AlertView::create(localized(title), message ? localized(message) : QString(), this,
        LocalizedStrings::localizedString(ButtonTitle::kCancel), {LocalizedStrings::localizedString(ButtonTitle::kOK)});
    // The tag carries the type the question was asked about, so the answer acts on that type even
    // if the cue's type has changed while the alert was open.
    confirmation_->setTag(type);
    confirmation_->show();
}

// Re-recording and making editable change what a running stack would play: it stops first.
void StackCueDetailViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    if (alert != confirmation_.get())
        return;
    confirmation_.reset();
    const CuePtr cue = representedCue();
    if (buttonIndex != kOKButtonIndex || !cue)
        return;
    switch (alert->tag()) {
    case QTXOstrellaCue::FromDMXInput:
        post(NotificationName::StopCueStackPlayback);
        // The cue travels in the user info under "item". The QVariant holds exactly this
        // shared_ptr type, and a receiver has to ask for the same one to get it.
        NotificationCenter::defaultCenter().post(NotificationName::ReRecordInputForCue, {}, nullptr,
            {{QStringLiteral("item"), QVariant::fromValue(std::shared_ptr<QTXOstrellaCue>(cue))}});
        post(NotificationName::OutputDataDidChange);
        return;
    case QTXOstrellaCue::Frozen:
        post(NotificationName::StopCueStackPlayback);
        post(NotificationName::UnFreezeCueData, static_cast<CueDetailScreen*>(this));
        post(NotificationName::OutputDataDidChange);
        return;
    // A FromTracks cue lands here: freezing posts its one notification without stopping the stack.
    default:
        post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(this));
    }
}

void StackCueDetailViewController::viewWillAppear(bool)
{
    // Called for its effect, not its result: loadView must have attached the header to pictures_
    // before the image button is updated.
    view();
    pictures_.updateImageButton();
}

void StackCueDetailViewController::viewDidAppear(bool)
{
    // Brings the popover to 356 high, also after the hold picker had set it to 454.
    if (masterPopUp_)
        masterPopUp_->setPopoverContentSize(kShownSize, true);
}

void StackCueDetailViewController::viewWillDisappear(bool)
{
    // A value being typed is dropped, as leaving a field without Return always does.
    for (TextField* field : {textField_.data(), valueLabelField_.data()}) {
        if (field && field->isEditing())
            field->resignFirstResponder();
    }
}

// Both fields are null until loadView has run, which counts as not editing.
bool StackCueDetailViewController::editing() const
{
    return (textField_ && textField_->isEditing()) || (valueLabelField_ && valueLabelField_->isEditing());
}

// Shared by the slider and the typed value. It does not move the slider, so returnInFade does that
// itself.
void StackCueDetailViewController::setTransitionDurationIn(float seconds)
{
    detail_.setFadeTime(seconds);
    if (valueLabelField_)
        valueLabelField_->setText(FadeTimeEntry::shownText(seconds));
}

void StackCueDetailViewController::setCueDurationTime(float seconds)
{
    detail_.setHoldTime(seconds);
    if (holdValueLabel_)
        holdValueLabel_->setText(StackTimecode::fromTotalSeconds(seconds));
}

void StackCueDetailViewController::selectHoldRow()
{
    if (editing())
        return;
    // The picker is made on the first tap and kept for later ones; its delegate writes the chosen
    // seconds into the item through setCueDurationTime.
    if (!timePickerViewController_) {
        timePickerViewController_ = std::make_shared<TimePickerViewController>();
        timePickerViewController_->setDelegate([this](float seconds) { setCueDurationTime(seconds); });
    }
    if (NavigationController* navigation = navigationController())
        navigation->pushViewController(timePickerViewController_, true);
    if (masterPopUp_)
        masterPopUp_->setPopoverContentSize(kPickerSize, true);
    // Set on each opening, since a reused picker may still stand at an earlier choice.
    timePickerViewController_->setSelectionsFromTotalSeconds(detail_.holdTime());
}

// Only the fade field filters what is typed; the name is checked as a whole on Return.
bool StackCueDetailViewController::textFieldShouldChangeCharacters(
    TextField* field, int, int, const QString& replacement)
{
    return field != valueLabelField_ || FadeTimeEntry::acceptsReplacement(replacement, field->text());
}

bool StackCueDetailViewController::textFieldShouldReturn(TextField* field)
{
    if (field == textField_)
        return returnInName(field);
    if (field == valueLabelField_)
        return returnInFade(field);
    return true;
}

// A refused name is replaced by the one still kept, and the field stays in editing because it does
// not resign. After an accepted one the title is read from detail_, not from the field.
bool StackCueDetailViewController::returnInName(TextField* field)
{
    switch (detail_.rename(field->text())) {
    case StackItemDetail::Rename::TooShort:
        alert("Name too short", "Must be at least 1 character");
        field->setText(detail_.cueName());
        return false;
    case StackItemDetail::Rename::InUse:
        alert("Name already in use", nullptr);
        field->setText(detail_.cueName());
        return false;
    case StackItemDetail::Rename::Accepted:
        break;
    }
    setTitle(detail_.cueName());
    field->resignFirstResponder();
    return true;
}

bool StackCueDetailViewController::returnInFade(TextField* field)
{
    const std::optional<float> value = FadeTimeEntry::valueOf(field->text());
    if (!value) {
        alert("Invalid Value", "Must be between 0 and 60 seconds");
        // The item has not been touched yet, so its fade time still holds the last accepted value
        // to put back.
        field->setText(FadeTimeEntry::keptText(detail_.fadeTime()));
        return false;
    }
    setTransitionDurationIn(*value);
    // A typed fade may lie beyond the slider's range: at 45 the item keeps 45 seconds while the
    // slider stands at its end, 20.
    sliderCtl_->setValue(std::min(*value, kSliderMaximum));
    field->resignFirstResponder();
    return true;
}
