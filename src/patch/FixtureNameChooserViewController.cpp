/*
 * Runs a name list that switches between three modes: picking, editing and adding. `editing_` and
 * `adding_` hold the mode, and the navigation bar buttons, the row controls and the visible view
 * all follow from them. `choices_` owns the names; the table reads them through `rows()`, so each
 * change to them is followed by `reloadData()`. Fixture notifications just set `fixturesChanged_`,
 * and the reading waits until the list appears. The segmented control is replaced whenever its
 * "Edit" segment has to come or go, which makes its ownership and its place in the bar the
 * delicate part.
 */
#include "patch/FixtureNameChooserViewController.h"

#include "patch/BusyFade.h"
#include "patch/FixturePresetChanges.h"
#include "patch/PatchMenuCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/SegmentedControl.h"
#include "widgets/BusyLoadingView.h"
#include "widgets/RowDeleteButton.h"

namespace {
constexpr QSize kSegmentedControlSize{90, 30};
constexpr int kFieldInset = 20;
constexpr int kFieldHeight = 30;
constexpr int kFieldFontSize = 17;
constexpr double kSwapSeconds = 0.25;

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

FixtureNameChooserViewController::FixtureNameChooserViewController(FixtureNameChoices choices, Texts texts)
    : TableViewController(kSize)
    , choices_(std::move(choices))
    , texts_(std::move(texts))
{
    setTitle(texts_.title);
    setContentSizeForViewInPopover(kSize);
    // Only marks the names as stale. The flag starts out true, so the first appearance reads them
    // as well.
    FixturePresetChanges::observe(this, [this] { fixturesChanged_ = true; });
}

FixtureNameChooserViewController::~FixtureNameChooserViewController()
{
    // The observers capture `this`, so they have to go before the object does.
    NotificationCenter::defaultCenter().removeObserver(this);
    dropSegmentedControl();
}

void FixtureNameChooserViewController::loadView()
{
    TableViewController::loadView();
    View* root = view();
    root->setBackgroundColor(Qt::white);
    fadeView_ = new View(root->rect(), root);
    fadeView_->setAutoresizingMask(Autoresizing::FlexibleWidth);
    textField_
        = new TextField(QRect(kFieldInset, kFieldInset, kSize.width() - 2 * kFieldInset, kFieldHeight), fadeView_);
    textField_->setFont(Fonts::system(kFieldFontSize));
    textField_->setBackgroundColor(Qt::white);
    textField_->setPlaceholderText(text("Enter Name"));
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setClearButtonEnabled(true);
    textField_->setDelegate(this);
    textField_->show();
    // The entry waits hidden under the list until Add fades it in.
    fadeView_->hide();
    fadeView_->lower();

    // Starts with "Edit"; `updateEditSegment()` takes it away on appearing if there are no user
    // names.
    makeSegmentedControl(true);
    doneButton_ = new BarButtonItem(text("Done"), BarButtonItem::Style::Done, this);
    connect(doneButton_, &BarButtonItem::triggered, this, [this] { finishEditing(); });
    fButton_ = new BarButtonItem(text("Done"), BarButtonItem::Style::Done, this);
    connect(fButton_, &BarButtonItem::triggered, this, [this] { finishAdd(); });
    const QString cancel = texts_.refusalHasCancel ? LocalizedStrings::localizedString(ButtonTitle::kCancel)
                                                   : QString(ButtonTitle::kCancel);
    cButton_ = new BarButtonItem(cancel, BarButtonItem::Style::Plain, this);
    connect(cButton_, &BarButtonItem::triggered, this, [this] { cancelAdd(); });
    busyView_ = BusyFade::create(root);
}

// The control has no way to drop a segment: it is made anew with or without "Edit".
void FixtureNameChooserViewController::makeSegmentedControl(bool withEdit)
{
    // Deletion is deferred because this can run inside the old control's own `valueChanged`
    // handler, by way of `segmentAction()`.
    if (segControlButton_)
        segControlButton_->deleteLater();
    dropSegmentedControl();
    segmentedControl_ = new SegmentedControl();
    segmentedControl_->insertSegment(Image::named(QStringLiteral("addicon.png")), kAddSegment);
    if (withEdit)
        segmentedControl_->insertSegment(text("Edit"), kEditSegment);
    // A momentary control keeps no segment selected, so the same one can be tapped again.
    segmentedControl_->setMomentary(true);
    segmentedControl_->resize(kSegmentedControlSize);
    connect(segmentedControl_, &Control::valueChanged, this,
        [this] { segmentAction(segmentedControl_->selectedSegmentIndex()); });
    segControlButton_ = new BarButtonItem(segmentedControl_, this);
    // While adding or editing, the right slot holds a Done button. The new item then waits in
    // `segControlButton_` until `closeEntry()` or `setEditing(false)` puts it in the bar.
    if (!adding_ && !editing_)
        navigationItem().setRightBarButtonItem(segControlButton_);
}

// The navigation bar owns the control once it has shown it; until then the list does.
void FixtureNameChooserViewController::dropSegmentedControl()
{
    if (!segmentedControl_)
        return;
    // Hidden at once, since `deleteLater()` leaves the control alive until the event loop gets to
    // it.
    segmentedControl_->hide();
    if (segmentedControl_->parent())
        segmentedControl_->deleteLater();
    else
        delete segmentedControl_;
}

bool FixtureNameChooserViewController::hasEditSegment() const
{
    // "+" alone makes one segment, "+" with "Edit" makes two.
    return segmentedControl_ && segmentedControl_->numberOfSegments() > 1;
}

void FixtureNameChooserViewController::showEditSegment(bool shown)
{
    if (shown != hasEditSegment())
        makeSegmentedControl(shown);
}

void FixtureNameChooserViewController::updateEditSegment()
{
    showEditSegment(choices_.hasUserNames());
}

TextField* FixtureNameChooserViewController::textField()
{
    // Called for its side effect: the view has to be loaded before `textField_` exists.
    view();
    return textField_;
}

void FixtureNameChooserViewController::viewWillAppear(bool)
{
    setEditing(false);
}

// The names are read again only after a fixture came or went, under the busy overlay.
void FixtureNameChooserViewController::viewDidAppear(bool)
{
    view();
    if (!fixturesChanged_) {
        showFromTop();
        return;
    }
    // Cleared before the names are read, so a notification arriving in the meantime marks them
    // stale again.
    fixturesChanged_ = false;
    BusyFade::run(busyView_, text("Loading"), [this] {
        choices_.rebuildFromPublishedNames();
        showFromTop();
    });
}

void FixtureNameChooserViewController::showFromTop()
{
    reloadData();
    // An empty list has no row 0 to scroll to.
    if (!choices_.sortedItems().isEmpty())
        tableView()->scrollToRow(0, 0);
    tableView()->deselectAll();
    updateEditSegment();
}

void FixtureNameChooserViewController::viewWillDisappear(bool)
{
    setEditing(false);
}

void FixtureNameChooserViewController::segmentAction(int segment)
{
    if (segment == kAddSegment) {
        // Set first, because `makeSegmentedControl()` checks it to leave the bar alone and
        // `swapViews()` checks it once the fade ends.
        adding_ = true;
        navigationItem().setRightBarButtonItem(fButton_);
        navigationItem().setLeftBarButtonItem(cButton_);
        // A successful entry leaves at least one user name, so "Edit" is prepared now.
        // `cancelAdd()` takes it away again if there is still none.
        showEditSegment(true);
        swapViews(tableView(), fadeView_);
    } else if (segment == kEditSegment) {
        setEditing(true);
    }
}

void FixtureNameChooserViewController::setEditing(bool editing)
{
    // The appear and disappear handlers call this in whatever mode the list is. Without the early
    // return they would reload the table needlessly and replace the entry's Done button while a
    // name is being typed.
    if (editing == editing_)
        return;
    editing_ = editing;
    navigationItem().setRightBarButtonItem(editing ? doneButton_ : segControlButton_);
    // `cellForRow()` decides on the Delete controls as it builds a cell, so a mode change needs
    // new cells.
    reloadData();
}

void FixtureNameChooserViewController::finishEditing()
{
    setEditing(false);
}

void FixtureNameChooserViewController::finishAdd()
{
    // Takes the same path as the keyboard's Done key, so both apply the same checks.
    textFieldShouldReturn(textField());
}

void FixtureNameChooserViewController::cancelAdd()
{
    closeEntry();
    if (!choices_.hasUserNames())
        showEditSegment(false);
}

void FixtureNameChooserViewController::closeEntry()
{
    // Cleared before the swap, so that `currentView()` already means the list when the fade ends
    // and the field does not take the keyboard back.
    adding_ = false;
    textField_->resignFirstResponder();
    swapViews(fadeView_, tableView());
    navigationItem().setRightBarButtonItem(segControlButton_);
    navigationItem().setLeftBarButtonItem(nullptr);
}

// The entry and the list fade into each other; the entry takes the keyboard once it is up,
// unless it was closed meanwhile.
void FixtureNameChooserViewController::swapViews(View* from, View* to)
{
    to->setAlpha(0.0);
    to->show();
    to->raise();
    // Raising `to` puts it above the busy overlay, which has to be back on top.
    busyView_->raise();
    Animation(kSwapSeconds)
        .alpha(from, 0.0)
        .alpha(to, 1.0)
        .commit([this, from = QPointer<View>(from), to = QPointer<View>(to)] {
            // An earlier fade may finish after the direction was reversed. If the entry is
            // cancelled 0.1 s into its 0.25 s fade-in, the first completion finds that its `from`,
            // the list, is current again and must not hide it. The `QPointer`s cover views deleted
            // before the fade ends.
            if (from && from != currentView())
                from->hide();
            if (to == fadeView_ && adding_)
                textField_->becomeFirstResponder();
        });
}

bool FixtureNameChooserViewController::textFieldShouldReturn(TextField* field)
{
    // The two refusals return before `closeEntry()`, so the entry stays open with its text for
    // correction. `Unchanged` closes it without a reload, as the name is already listed.
    switch (choices_.add(field->text())) {
    case FixtureNameChoices::AddOutcome::TooShort:
        alert("Name too short", text("Must be at least 1 character"));
        return false;
    case FixtureNameChoices::AddOutcome::AlreadyExists:
        alert("Name already exists", text("Enter a different name"));
        return false;
    case FixtureNameChoices::AddOutcome::Added:
        reloadData();
        break;
    case FixtureNameChoices::AddOutcome::Unchanged:
        break;
    }
    closeEntry();
    return true;
}

void FixtureNameChooserViewController::alert(const char* title, const QString& message, bool withCancel)
{
    const QString ok = LocalizedStrings::localizedString(ButtonTitle::kOK);
    // Both forms only inform: with "Cancel" this object is the delegate, but its click handler is
    // empty.
    if (withCancel)
        AlertView::create(text(title), message, this, LocalizedStrings::localizedString(ButtonTitle::kCancel), {ok})
            ->show();
    else
        AlertView::create(text(title), message, nullptr, ok)->show();
}

TableViewCell* FixtureNameChooserViewController::cellForRow(int, int row)
{
    const QString name = rows().value(row);
    auto* cell = new PatchMenuCell(texts_.cellIdentifier, name);
    if (editing_ && choices_.isUserName(name)) {
        const QRect frame(QPoint(PatchMenuCell::kWidth - RowDeleteButton::kSize.width() - 8,
                              (PatchMenuCell::kHeight - RowDeleteButton::kSize.height()) / 2),
            RowDeleteButton::kSize);
        auto* remove = new RowDeleteButton(frame, cell);
        // Capturing the row index works because every change to the names reloads the table, which
        // replaces the cells and their captured rows.
        connect(remove, &Control::touchUpInside, this, [this, row] { deleteRow(row); });
        remove->show();
    }
    return cell;
}

void FixtureNameChooserViewController::didSelectRow(int, int row)
{
    // Stored before the pop, so the choice can be read as soon as the screen beneath returns.
    selectedItem_ = rows().value(row);
    if (NavigationController* stack = navigationController())
        stack->popViewController(true);
}

void FixtureNameChooserViewController::deleteRow(int row)
{
    const QString name = rows().value(row);
    // Delete controls appear on user names alone, but this method is public and can be called for
    // any row, hence the refusal.
    if (!choices_.remove(name)) {
        alert("Can't delete", LocalizedStrings::localizedString(texts_.notUserNameMessage), texts_.refusalHasCancel);
        return;
    }
    reloadData();
    // With the last user name gone there is nothing left to edit. Editing ends first, so
    // `makeSegmentedControl()` sees `editing_` false and puts the control without "Edit" straight
    // into the bar.
    if (!choices_.hasUserNames()) {
        setEditing(false);
        showEditSegment(false);
    }
}
