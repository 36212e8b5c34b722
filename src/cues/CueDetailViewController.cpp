/*
 * Builds the popover's rows once, when the view loads, and refills them from the cue whenever the
 * screen appears, a typed fade is accepted or updateData is called. Typed text and slider moves
 * pass through the editor, and accepted ones are announced as a change to the show. The cue's type
 * decides the layout and the action row's wording. That action first asks for confirmation and is
 * then only posted as a notification; the work itself is left to whoever observes it.
 */
#include "cues/CueDetailViewController.h"

#include "cues/CueDetailImageControlHeader.h"
#include "cues/InputRecording.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/Slider.h"
#include "platform/uikit/TableViewCell.h"
#include "remote/MIDILearnRequest.h"
#include "remote/RemoteNotifications.h"
#include "show/NotificationNames.h"
#include "show/QTXOstrellaCue.h"
#include "widgets/MIDIConnectionWatch.h"
#include "widgets/SliderDisplayCell.h"

namespace {
const QString kNameLabel = QStringLiteral("Name");
const QString kFadeLabel = QStringLiteral("Fade Time");
const QString kUntitled = QStringLiteral("Untitled");
const QString kFreezeLabel = QStringLiteral("Freeze Cue");
const QString kRecordLabel = QStringLiteral("Record From Input");
const QString kEditableLabel = QStringLiteral("Make Editable");
const QString kMIDILearnLabel = QStringLiteral("MIDI Learn");
const QString kNameTooShort = QStringLiteral("Name too short");
const QString kNameTooShortMessage = QStringLiteral("Must be at least 1 character");
const QString kNameInUse = QStringLiteral("Name already in use");
const QString kInvalidValue = QStringLiteral("Invalid Value");
const QString kInvalidValueMessage = QStringLiteral("Must be between 0 and 60 seconds");
const QString kConfirmOverwrite = QStringLiteral("Confirm Overwrite");
const QString kConfirmFreeze = QStringLiteral("Confirm Freeze");
const QString kFreezeMessage = QStringLiteral("This cue will no longer be editable");
const QString kOverwriteMessage = QStringLiteral("Existing cue data will be overwritten with current tracks");
const QString kDash = QStringLiteral("-");
const QColor kGroupedBackground = QColor(197, 204, 212);
const QColor kDimmedText = QColor(128, 128, 128);
// Cancel comes first with index 0, so the single other button has index 1.
constexpr int kOKButtonIndex = 1;
constexpr int kRowInset = 10;
constexpr int kRowWidth = 300;
constexpr int kGroupGap = 10;
// Relative to the row's content: 10 + 24 leaves another 10 points of the 44-point row below the
// field.
constexpr QRect kNameFieldFrame{98, 10, 175, 24};
constexpr QRect kSliderFrame{0, 0, 148, 7};
constexpr int kPanelLabelHeight = 20;

QString text(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// type_identity_t keeps the object out of template deduction, so the topic alone fixes the payload
// type and the argument is converted to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}
} // namespace

// The editor copies nameTaken before services is moved from; this relies on editor_ being declared
// ahead of services_. The picture controls get callbacks instead of values, so they ask for the
// cue and the cue list when needed, and see an empty list if no such service was given.
CueDetailViewController::CueDetailViewController(CuePtr cue, CuePictureFiles pictures, Services services)
    : editor_(std::move(cue), services.nameTaken)
    , services_(std::move(services))
    , pictureControls_(
          *this, [this] { return editor_.cue(); }, std::move(pictures),
          CuePictureControls::Hooks{.cues = [this] { return services_.cues ? services_.cues() : CueList{}; },
              .pictureChosen = {},
              .returned = {}})
{
    setTitle(editor_.cue()->name().value_or(QString()));
    setContentSizeForViewInPopover(kOpenSize);
}

CueDetailViewController::~CueDetailViewController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

int CueDetailViewController::cueType() const
{
    // A cue without a type is treated as recorded from tracks, the same default the presenter uses
    // for its lock button.
    return editor_.cue()->cueType().value_or(QTXOstrellaCue::FromTracks);
}

void CueDetailViewController::dismissPopover(bool animated)
{
    if (services_.dismiss)
        services_.dismiss(animated);
}

void CueDetailViewController::loadView()
{
    auto* root = new View(QRect(QPoint(), kOpenSize));
    root->setBackgroundColor(kGroupedBackground);
    setView(root);
    imageHeaderView_ = new CueDetailImageControlHeader(CueDetailImageControlHeader::kFrame, root);
    pictureControls_.attach(imageHeaderView_);
    buildRows(root);
}

// A grouped row that acts when tapped: the action of the cue's type, or MIDI learn.
Button* CueDetailViewController::makeActionRow(int y, View* root, void (CueDetailViewController::*selected)())
{
    auto* row = new Button(QRect(kRowInset, y, kRowWidth, kRowHeight), root);
    row->setButtonType(Button::RoundedRect);
    row->setTitleFont(Fonts::boldSystem(16));
    row->setTitleColor(Qt::black);
    row->setTitleColor(kDimmedText, Button::Disabled);
    row->setContentHorizontalAlignment(Button::Alignment::Center);
    // Taps are ignored while either field is being edited, so an action cannot start with an entry
    // still unapplied. The fields are looked up at the tap, not when the row is made.
    connect(row, &Control::touchUpInside, this, [this, selected] {
        if (!textField_->isEditing() && !valueLabelField_->isEditing())
            (this->*selected)();
    });
    return row;
}

// Stacks the rows by a running y: the header ends at 68, the name row at 112 and the fade row at
// 156. After the 10-point gap the action row or the visualiser panel starts at 166, and the MIDI
// row at 220, ending at 264 of the 320-point view.
void CueDetailViewController::buildRows(View* root)
{
    int y = CueDetailImageControlHeader::kFrame.height();
    auto* nameRow = new TableViewCell(QRect(kRowInset, y, kRowWidth, kRowHeight), QString(), root);
    nameRow->setBackgroundColor(Qt::white);
    nameRow->setSelectionStyle(TableViewCell::SelectionStyle::None);
    Label* nameLabel = nameRow->textLabel();
    nameLabel->setFont(Fonts::boldSystem(14));
    nameLabel->setText(text(kNameLabel));
    textField_ = new TextField(kNameFieldFrame, nameRow->contentView());
    textField_->setTextColor(Qt::blue);
    textField_->setFont(Fonts::system(18));
    textField_->setAlignment(Qt::AlignRight);
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    // "Untitled" is only text in the field; the cue stays unnamed until Return applies a name.
    textField_->setText(editor_.cue()->name().value_or(kUntitled));
    textField_->setDelegate(this);
    y += kRowHeight;

    auto* fadeRow = new SliderDisplayCell(QRect(kRowInset, y, kRowWidth, kRowHeight), QString(), root);
    fadeRow->setBackgroundColor(Qt::white);
    fadeRow->nameLabel()->setFont(Fonts::boldSystem(14));
    fadeRow->nameLabel()->setText(text(kFadeLabel));
    sliderCtl_ = new Slider(kSliderFrame);
    sliderCtl_->setMinimumValue(0.0f);
    // Typed fades may reach 60 seconds, so the slider covers just the first 20 of the permitted
    // range.
    sliderCtl_->setMaximumValue(CueDetailEditor::kMaxSliderFade);
    sliderCtl_->setContinuous(true);
    // A starting value, set before the connection below so that it cannot reach the cue.
    // refreshRows puts in the real fade before the screen appears.
    sliderCtl_->setValue(1.0f);
    fadeRow->setView(sliderCtl_);
    connect(sliderCtl_, &Control::valueChanged, this, &CueDetailViewController::sliderAction);
    // The row supplies this field, and the screen becomes its delegate so that Return and each
    // edit are checked here.
    valueLabelField_ = fadeRow->valueLabelField();
    valueLabelField_->setDelegate(this);
    y += kRowHeight + kGroupGap;

    // This layout has neither an action row nor a MIDI row. Both pointers stay null, which
    // refreshRows relies on to tell the layouts apart.
    if (cueType() == QTXOstrellaCue::VisualizerData) {
        buildVisualiserPanel(root, y);
        return;
    }
    actionRow_ = makeActionRow(y, root, &CueDetailViewController::selectActionRow);
    midiRow_ = makeActionRow(y + kRowHeight + kGroupGap, root, &CueDetailViewController::selectMIDIRow);
}

// The fixture's details from the report, "-" for an empty field.
void CueDetailViewController::buildVisualiserPanel(View* root, int y)
{
    // Four lines of two columns hold the eight fields below; adding a ninth would need a taller
    // panel.
    wygDetailView_ = new View(QRect(kRowInset, y, kRowWidth, 4 * kPanelLabelHeight), root);
    const QTXOstrellaCue& cue = *editor_.cue();
    const std::pair<const char*, QTXOstrellaCue::VisualizerText> fields[] = {{"Fixture", QTXOstrellaCue::FixtureName},
        {"Position", QTXOstrellaCue::Position}, {"Unit", QTXOstrellaCue::Unit}, {"Universe", QTXOstrellaCue::Universe},
        {"Patch", QTXOstrellaCue::PatchAddress}, {"Channel", QTXOstrellaCue::Channel},
        {"Dimmer", QTXOstrellaCue::Dimmer}, {"Spot", QTXOstrellaCue::Spot}};
    int index = 0;
    for (const auto& [name, field] : fields) {
        const QString value = cue.visualizerText(field).value_or(QString());
        // Fills left to right, then down: index 3, "Universe", lands at x 150, y 20.
        auto* label = new Label(
            QRect((index % 2) * kRowWidth / 2, (index / 2) * kPanelLabelHeight, kRowWidth / 2, kPanelLabelHeight),
            wygDetailView_);
        label->setFont(Fonts::system(13));
        // A missing value was turned into an empty one above, so both cases end up as the dash.
        label->setText(text(QLatin1String(name)) + QStringLiteral(": ") + (value.isEmpty() ? kDash : value));
        ++index;
    }
}

void CueDetailViewController::viewWillAppear(bool)
{
    // Called for its effect of loading the view; refreshRows uses the slider and the fade field
    // without a null check.
    view();
    refreshRows();
    updateImageButton();
    // The MIDI row follows sources appearing and going while the screen is up.
    NotificationCenter::defaultCenter().removeObserver(this);
    // Both callbacks reread everything, so it makes no difference whether a source came or went.
    MIDIConnectionWatch::start(
        this, [this] { updateData(); }, [this] { updateData(); });
}

void CueDetailViewController::viewWillDisappear(bool)
{
    NotificationCenter::defaultCenter().removeObserver(this);
    // What is being typed is given up, not applied.
    if (textField_)
        textField_->resignFirstResponder();
    if (valueLabelField_)
        valueLabelField_->resignFirstResponder();
}

// Requires a loaded view. The cue is the source for all that is shown here, so this may be
// repeated at will and changes nothing in the cue.
void CueDetailViewController::refreshRows()
{
    const float fade = editor_.fade();
    // The two displays may differ: a fade of 2.7 puts the slider at 2 beside "2.7s", and one of 45
    // puts it at its end, 20, beside "45.0s".
    sliderCtl_->setValue(CueDetailEditor::sliderValue(fade));
    valueLabelField_->setText(CueDetailEditor::fadeText(fade));
    // A visualiser cue has only the fade to refresh; going on would use the null rows.
    if (!actionRow_)
        return;
    const int type = cueType();
    // Frozen and input cues have their own wording; any other type falls through to freezing.
    const QString& action = type == QTXOstrellaCue::FromDMXInput ? kRecordLabel
        : type == QTXOstrellaCue::Frozen                         ? kEditableLabel
                                                                 : kFreezeLabel;
    actionRow_->setTitle(text(action) + QStringLiteral("..."));
    actionRow_->setEnabled(actionRowSelectable());
    midiRow_->setTitle(
        midiCommandText_.isEmpty() ? text(kMIDILearnLabel) : QStringLiteral("MIDI - %1 ").arg(midiCommandText_));
    // Without a midiAvailable service the row stays disabled, as if no MIDI source were connected.
    midiRow_->setEnabled(services_.midiAvailable && services_.midiAvailable());
}

// Only re-recording from input depends on the recording setting; freezing and making editable are
// open at all times.
bool CueDetailViewController::actionRowSelectable() const
{
    return cueType() != QTXOstrellaCue::FromDMXInput || InputRecording::enabled();
}

void CueDetailViewController::selectActionRow()
{
    // Asked again at the tap, because the row's enabled state dates from the last refresh and the
    // setting may have changed since.
    if (!actionRowSelectable())
        return;
    const int type = cueType();
    const QString title = type == QTXOstrellaCue::FromTracks ? kConfirmFreeze : kConfirmOverwrite;
    const QString message = type == QTXOstrellaCue::FromTracks ? kFreezeMessage
        : type == QTXOstrellaCue::Frozen                       ? kOverwriteMessage
                                                               : QString();
    // Kept in a member so that the answer can be matched to this question. An input cue has no
    // message, and the empty one is passed on without a lookup.
    confirmation_ = AlertView::create(text(title), message.isEmpty() ? QString() : text(message), this,
        text(ButtonTitle::kCancel), {text(ButtonTitle::kOK)});
    // The tag carries the type the question was asked about, so the answer leads to the action the
    // user confirmed even if the cue's type changes meanwhile.
    confirmation_->setTag(type);
    confirmation_->show();
}

// The learn sheet opens over this screen's view, for this cue.
void CueDetailViewController::selectMIDIRow()
{
    // Availability is checked again here for the same reason as on the action row: the source may
    // have gone since the last refresh.
    if (services_.midiAvailable && services_.midiAvailable())
        post(NotificationName::SingleMIDILearnDidEnable, MIDILearnRequest{.control = view(), .item = editor_.cue()});
}

void CueDetailViewController::updateData()
{
    // Before loading there are no rows to fill. Text set by then is not lost, since viewWillAppear
    // refreshes them.
    if (isViewLoaded())
        refreshRows();
}

void CueDetailViewController::showAlert(const QString& title, const QString& message)
{
    // Takes untranslated keys. No delegate is given, so closing this alert never reaches the
    // confirmation handling below.
    AlertView::create(text(title), message.isEmpty() ? QString() : text(message), nullptr, text(ButtonTitle::kOK))
        ->show();
}

// Applies the field's text through the editor. A refusal shows an alert, puts the cue's unchanged
// value back and returns false with the field still being edited; only an accepted value is
// announced and ends the editing.
bool CueDetailViewController::textFieldShouldReturn(TextField* field)
{
    const CueDetailEditor::Answer answer
        = field == textField_ ? editor_.applyName(field->text()) : editor_.applyTypedFade(field->text());
    switch (answer) {
    case CueDetailEditor::Answer::Accepted:
        break;
    case CueDetailEditor::Answer::NameTooShort:
        showAlert(kNameTooShort, kNameTooShortMessage);
        field->setText(editor_.cue()->name().value_or(QString()));
        return false;
    case CueDetailEditor::Answer::NameInUse:
        showAlert(kNameInUse, QString());
        field->setText(editor_.cue()->name().value_or(QString()));
        return false;
    case CueDetailEditor::Answer::InvalidFade:
        showAlert(kInvalidValue, kInvalidValueMessage);
        // Put back without the "s", ready for further typing. The editor reads the leading number,
        // so "2.7" and "2.7s" are equal to it.
        field->setText(CueDetailEditor::plainFadeText(editor_.fade()));
        return false;
    }
    // Only an accepted answer gets here, as each refusal has returned above.
    post(NotificationName::ShowContentDidChange);
    if (field == textField_) {
        setTitle(editor_.cue()->name().value_or(QString()));
        if (services_.reloadCueView)
            services_.reloadCueView();
    } else {
        // Moves the slider to the new fade and rewrites the entry in the standard form: "5"
        // becomes "5.0s".
        refreshRows();
    }
    field->resignFirstResponder();
    return true;
}

bool CueDetailViewController::textFieldShouldChangeCharacters(TextField* field, int, int, const QString& replacement)
{
    // Edits to the name are not filtered; the name is judged as a whole on Return.
    return field != valueLabelField_ || CueDetailEditor::acceptsFadeChange(field->text(), replacement);
}

// The slider is continuous, so this runs repeatedly during a drag, and each step is written and
// announced. The text is read back from the cue to show the clamped value. The slider itself is
// not set here, so it is not pulled back to whole seconds under the finger.
void CueDetailViewController::sliderAction()
{
    editor_.applySliderFade(sliderCtl_->value());
    valueLabelField_->setText(CueDetailEditor::fadeText(editor_.fade()));
    post(NotificationName::ShowContentDidChange);
}

void CueDetailViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // An answer from any alert other than the pending confirmation is ignored.
    if (alert != confirmation_.get())
        return;
    confirmation_.reset();
    if (buttonIndex != kOKButtonIndex)
        return;
    const CuePtr& cue = editor_.cue();
    switch (alert->tag()) {
    case QTXOstrellaCue::FromDMXInput:
        // This topic carries the cue in the user info under "item", whereas the freeze topics
        // below pass the screen itself. The change of output data is announced after the request,
        // so its observers run second.
        NotificationCenter::defaultCenter().post(NotificationName::ReRecordInputForCue, {}, nullptr,
            {{QStringLiteral("item"), QVariant::fromValue(std::shared_ptr<QTXOstrellaCue>(cue))}});
        post(NotificationName::OutputDataDidChange);
        return;
    case QTXOstrellaCue::Frozen:
        // Passed as the CueDetailScreen base, through which a receiver can ask for the cue and
        // dismiss the popover.
        post(NotificationName::UnFreezeCueData, static_cast<CueDetailScreen*>(this));
        post(NotificationName::OutputDataDidChange);
        return;
    // Reached by cues recorded from tracks, including those without a type. Unlike the other two
    // cases, it posts no output change of its own.
    default:
        post(NotificationName::FreezeCueData, static_cast<CueDetailScreen*>(this));
    }
}
