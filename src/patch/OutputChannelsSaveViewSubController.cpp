/*
 * Collects a preset name, a model and a manufacturer and saves the current fixture to a file under
 * them. The name is typed into a single field that survives table reloads, while the other two
 * rows push choosers whose selection takes the place of the fixture's own names. save works out
 * the path and keeps it in fileToWritePath_; a free path is written at once, and a taken one goes
 * through an alert and a timer to overwriteFile. The library is read again in viewDidAppear when
 * fixtures have changed or the published name lists are absent.
 */
#include "patch/OutputChannelsSaveViewSubController.h"

#include "patch/BusyFade.h"
#include "patch/FixturePresetChanges.h"
#include "patch/ManufacturersViewSubController.h"
#include "patch/ModelsViewSubController.h"
#include "patch/PatchMenuCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/NavigationController.h"
#include "show/FixtureLibrary.h"
#include "show/KVDMXFixturePreset.h"
#include "widgets/BusyLoadingView.h"

#include <QApplication>
#include <QFileInfo>

#include <algorithm>

namespace {
constexpr QRect kNameFieldFrame{130, 10, 145, 24};
constexpr QRect kValueFrame{110, 10, 165, 24};
constexpr int kNameFontSize = 18;
constexpr int kValueFontSize = 15;
const QColor kValueColor(56, 84, 135);
const QString kUnknown = QString::fromLatin1(FixtureLibrary::kUnknownName);
const QString kDefaultName = QStringLiteral("Fixture 1");
constexpr char kSaveFailedTitle[] = "Cannot Save Fixture";
constexpr char kSaveFailedMessage[] = "The fixture file could not be written: %1. Any file of that name is unchanged.";

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// An unset name and an empty one are treated alike, so calls can be nested to try several sources
// in turn.
QString nonEmptyOr(const std::optional<QString>& name, const QString& fallback)
{
    return name && !name->isEmpty() ? *name : fallback;
}
} // namespace

OutputChannelsSaveViewSubController::OutputChannelsSaveViewSubController()
    : TableViewController(kSize)
{
    setTitle(QStringLiteral("Save Fixture"));
    setContentSizeForViewInPopover(kSize);
    // A change can arrive while a chooser is on top, so the panel is brought back and reads the
    // library when it next appears.
    FixturePresetChanges::observe(this, [this] {
        fixturesChanged_ = true;
        returnToPanel();
    });
}

OutputChannelsSaveViewSubController::~OutputChannelsSaveViewSubController()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

// Back from a chooser to the panel, wherever the panel lies on the stack.
void OutputChannelsSaveViewSubController::returnToPanel()
{
    NavigationController* stack = navigationController();
    if (!stack)
        return;
    const auto& controllers = stack->viewControllers();
    if (std::none_of(controllers.begin(), controllers.end(),
            [this](const auto& controller) { return controller.get() == this; }))
        return;
    // Pops one level at a time without animation. The search above makes sure the loop ends: if
    // the panel were not on the stack, its top could never become this one.
    while (stack->topViewController() != this)
        stack->popViewController(false);
}

void OutputChannelsSaveViewSubController::loadView()
{
    TableViewController::loadView();
    View* root = view();
    saveButton_ = new BarButtonItem(text("Save"), BarButtonItem::Style::Done, this);
    connect(saveButton_, &BarButtonItem::triggered, this, [this] { save(); });
    navigationItem().setLeftBarButtonItem(saveButton_);
    // The choosers exist only once the view is loaded, which is why rowValue tests them for null
    // and viewWillAppear calls view() first.
    manufViewController_ = std::make_shared<ManufacturersViewSubController>();
    modelViewController_ = std::make_shared<ModelsViewSubController>();
    // Starts out on the root view; cellForRow moves it into the first row's cell.
    textField_ = new TextField(kNameFieldFrame, root);
    textField_->setFont(Fonts::system(kNameFontSize));
    textField_->setTextColor(kValueColor);
    textField_->setAlignment(Qt::AlignRight);
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setDelegate(this);
    textField_->setText(kDefaultName);
    busyView_ = BusyFade::create(root);
    // The list holds still while the name is typed; Save stays live and takes what is typed.
    connect(qApp, &QApplication::focusChanged, root, [this](QWidget* old, QWidget* now) {
        // Focus moves between other widgets are ignored; only entering or leaving the name field
        // changes the scrolling.
        if (now == textField_ || old == textField_)
            showKeyboardState(now == textField_);
    });
    // Unlike textChanged, textEdited is not emitted by setText, so filling in a default or stored
    // name does not lock the list.
    connect(textField_, &QLineEdit::textEdited, this, [this] { showKeyboardState(true); });
}

TextField* OutputChannelsSaveViewSubController::textField()
{
    // Loads the view so that the field exists, even when the panel has not been on screen yet.
    view();
    return textField_;
}

BarButtonItem* OutputChannelsSaveViewSubController::saveButton()
{
    view();
    return saveButton_;
}

// The name field lives in the first row's cell, which a reload deletes: it waits on the root.
void OutputChannelsSaveViewSubController::reload()
{
    textField_->setParent(view());
    reloadData();
}

void OutputChannelsSaveViewSubController::reloadFromTop()
{
    reload();
    tableView()->scrollToRow(0, 0);
    tableView()->deselectAll();
}

void OutputChannelsSaveViewSubController::showKeyboardState(bool typing)
{
    tableView()->setScrollEnabled(!typing);
}

QString OutputChannelsSaveViewSubController::rowValue(int row) const
{
    // The fixture's own name comes first, then the chooser's selection, then the unknown name.
    // With fixtureModel_ unset and "Spot" chosen the row shows "Spot"; with neither it shows
    // kUnknown.
    if (row == kModelRow)
        return nonEmptyOr(fixtureModel_,
            nonEmptyOr(modelViewController_ ? modelViewController_->selectedItem() : std::nullopt, kUnknown));
    const auto chosen = manufViewController_ ? manufViewController_->selectedItem() : std::nullopt;
    return nonEmptyOr(fixtureManufacturer_, nonEmptyOr(chosen, kUnknown));
}

QString OutputChannelsSaveViewSubController::titleForHeader(int) const
{
    return text("Options");
}

TableViewCell* OutputChannelsSaveViewSubController::cellForRow(int, int row)
{
    // Indexed by row, so the order has to match kNameRow and kModelRow.
    static const char* const kLabels[] = {"Preset Name", "Model", "Manufacturer"};
    const bool chooser = row != kNameRow;
    auto* cell = new PatchMenuCell(QStringLiteral("ChDisclosureTableCell"), text(kLabels[row]), {},
        chooser ? TableViewCell::AccessoryType::DisclosureIndicator : TableViewCell::AccessoryType::None);
    if (!chooser) {
        // Qt hides a widget when its parent changes, so the field has to be shown again after the
        // move, with its frame set relative to the cell.
        textField_->setParent(cell);
        textField_->setGeometry(kNameFieldFrame);
        textField_->show();
        return cell;
    }
    const QString value = rowValue(row);
    auto* label = new Label(kValueFrame, cell);
    label->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFont(Fonts::system(kValueFontSize));
    label->setTextColor(kValueColor);
    label->setText(value);
    label->setObjectName(QStringLiteral("subTextLabel"));
    label->show();
    return cell;
}

void OutputChannelsSaveViewSubController::didSelectRow(int, int row)
{
    // Typing ends before a chooser covers the panel. The name row stops just below, having no
    // chooser to push.
    textField_->resignFirstResponder();
    NavigationController* stack = navigationController();
    if (row == kNameRow || !stack)
        return;
    std::shared_ptr<ViewController> chooser = row == kModelRow ? std::shared_ptr<ViewController>(modelViewController_)
                                                               : std::shared_ptr<ViewController>(manufViewController_);
    // Gives the chooser the panel's size before it is pushed.
    View::setFrameOf(chooser->view(), view()->rect());
    stack->pushViewController(chooser, true);
}

void OutputChannelsSaveViewSubController::viewWillAppear(bool)
{
    view();
    // viewWillDisappear clears this stored name, so it fills the field once; on return from a
    // chooser the name the user typed stays.
    if (fixtureName_ && !fixtureName_->isEmpty())
        textField_->setText(*fixtureName_);
    // rowValue prefers these names to a chooser's selection, so they are cleared and set again
    // only where nothing has been chosen. After a model is picked, fixtureModel_ stays unset and
    // the picked one shows.
    fixtureModel_.reset();
    fixtureManufacturer_.reset();
    if (fixture_ && !modelViewController_->selectedItem())
        fixtureModel_ = fixture_->modelName();
    if (fixture_ && !manufViewController_->selectedItem())
        fixtureManufacturer_ = fixture_->manufacturerName();
}

void OutputChannelsSaveViewSubController::viewWillDisappear(bool)
{
    textField_->resignFirstResponder();
    fixtureName_.reset();
}

void OutputChannelsSaveViewSubController::viewDidAppear(bool)
{
    const UserDefaults& settings = UserDefaults::standard();
    // Both name lists must be in the settings; if either is absent the library is read again even
    // though no fixture has changed.
    const bool published = settings.hasValue(QString::fromLatin1(FixtureLibrary::kPresetModelsKey))
        && settings.hasValue(QString::fromLatin1(FixtureLibrary::kPresetManufacturersKey));
    if (!fixturesChanged_ && published) {
        reloadFromTop();
        return;
    }
    // Cleared before the reading starts, so a change announced during it sets the flag again and
    // is not lost.
    fixturesChanged_ = false;
    BusyFade::run(busyView_, text("Loading"), [this] {
        FixtureLibrary::rebuild(FixtureLibrary::Reader::SavePanel);
        // Runs after the rebuild, in the same step, so the rows are drawn only once the library
        // has been read.
        reloadFromTop();
    });
}

bool OutputChannelsSaveViewSubController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    showKeyboardState(false);
    return true;
}

void OutputChannelsSaveViewSubController::save()
{
    // Goes through the accessor, so the view and its name field are loaded before anything below
    // uses them.
    textField()->resignFirstResponder();
    if (!fixture_)
        return;
    // The names go onto the fixture before the path is checked, so they remain there even when the
    // preset name is refused or the overwrite is declined.
    fixture_->setModelName(selectedModel());
    fixture_->setManufacturerName(selectedManufacturer());
    // A name that leaves no file name (empty, or only dots) would make a hidden file.
    const std::optional<QString> path = FixtureLibrary::pathForFixtureName(textField_->text());
    if (!path) {
        AlertView::create(text("Name too short"), text("Must be at least 1 character"), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        return;
    }
    // Kept in a member because the write happens later, after the busy view or the user's answer
    // to the alert.
    fileToWritePath_ = *path;
    // exists() follows a symbolic link and is false when its target is gone, so the link itself is
    // tested too; either one leads to the overwrite question.
    if (QFileInfo(fileToWritePath_).exists() || QFileInfo(fileToWritePath_).isSymLink()) {
        AlertView::create(text("File already exists."), text("Overwrite?"), this,
            LocalizedStrings::localizedString(ButtonTitle::kCancel),
            {LocalizedStrings::localizedString(ButtonTitle::kOK)})
            ->show();
        return;
    }
    BusyFade::run(busyView_, text("Saving"), [this] { writeNewFile(); });
}

// The panel's opener closes it on "FixturePresetAdded". A file that appeared meanwhile is
// left alone: the write reports it as existing.
void OutputChannelsSaveViewSubController::writeNewFile()
{
    QString reason;
    // The fixture is tested again because this runs from the busy view's callback. Only a Failed
    // outcome raises an alert here.
    if (fixture_ && FixtureLibrary::saveNew(fixture_, fileToWritePath_, &reason) == FixtureLibrary::SaveOutcome::Failed)
        presentWriteFailure(reason);
}

void OutputChannelsSaveViewSubController::overwriteFile()
{
    QString reason;
    if (fixture_
        && FixtureLibrary::overwrite(fixture_, fileToWritePath_, &reason) == FixtureLibrary::SaveOutcome::Failed)
        presentWriteFailure(reason);
    // Cleared whatever the outcome, so the path serves one overwrite only; save sets it again the
    // next time.
    fileToWritePath_.clear();
}

void OutputChannelsSaveViewSubController::presentWriteFailure(const QString& reason)
{
    // The reason is put in after translation, so a translated message can place %1 where its
    // grammar needs it.
    AlertView::create(text(kSaveFailedTitle), text(kSaveFailedMessage).arg(reason), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
}

void OutputChannelsSaveViewSubController::alertViewClickedButtonAtIndex(AlertView*, int buttonIndex)
{
    // Any button but OK writes nothing and returns the list to its top with no row selected.
    if (buttonIndex != kOverwriteOK) {
        tableView()->scrollToRow(0, 0);
        tableView()->deselectAll();
        return;
    }
    // The write starts only after the delay and then under the busy view; fileToWritePath_ has to
    // keep its value until overwriteFile reads it.
    overwriteTimer_.start(kOverwriteDelaySeconds, false,
        [this] { BusyFade::run(busyView_, text("Saving"), [this] { overwriteFile(); }); });
}
