/*
 * Runs the save screen from typed name to posted path. save() checks the name, stores the target
 * in fileToWrite_ and either asks about overwriting or goes straight to the busy overlay; both
 * ways meet in showBusyOverlay(). Only when the overlay has faded in is SaveItemsToFile posted,
 * and the screen may be gone when that call returns. The typed name lives in the text field, with
 * typedName_ carrying it from one field to the next as the table rebuilds its cells.
 */
#include "files/SaveViewController.h"

#include "files/ProjectRowCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ActivityIndicatorView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/ProjectList.h"
#include "sharing/ProjectName.h"
#include "show/NotificationNames.h"
#include "widgets/BusyLoadingView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>

namespace {
const QString kNameCellIdentifier = QStringLiteral("SaveViewTableCell");
const QString kProjectCellIdentifier = QStringLiteral("SaveViewSimpleTableCell");
// A form sheet's size until the sheet gives it its own.
constexpr QSize kViewSize{540, 620};
constexpr int kBusySize = 96;
constexpr double kBusyFadeOutSeconds = 0.25;
constexpr QSize kNameCellSize{300, 44};
const QColor kFieldTextColour(56, 84, 135);

QString localized(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

SaveViewController::SaveViewController(QString projectsFolder, QObject* parent)
    : TableViewController(kViewSize, Sizing::FillsHost, parent)
    , projectsFolder_(std::move(projectsFolder))
    , typedName_(localized(kUntitled))
    , overwriteTimer_(new MainTimer(this))
{
    setTitle(QStringLiteral("SaveViewController"));
}

SaveViewController::~SaveViewController() = default;

void SaveViewController::loadView()
{
    TableViewController::loadView();
    View* root = view();
    const QRect bounds = root->rect();
    busyView_ = new BusyLoadingView(QRect(qRound(bounds.width() * 0.5 - kBusySize / 2.0),
                                        qRound(bounds.height() * 0.5 - kBusySize / 2.0), kBusySize, kBusySize),
        root);
    // Present from the start but fully transparent; showBusyOverlay() fades it in.
    busyView_->setAlpha(0.0);
    busyView_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    busyView_->raise();
    saveButton_ = new BarButtonItem(localized(kSaveTitle), BarButtonItem::Style::Done, this);
    connect(saveButton_, &BarButtonItem::triggered, this, &SaveViewController::save);
    navigationItem().setRightBarButtonItem(saveButton_);
    // While the name is typed the list holds still. Save stays live: with no on-screen keyboard
    // to put away first, a click on it saves what is typed, as Return then Save would.
    connect(qApp, &QApplication::focusChanged, root, [this](QWidget* old, QWidget* now) {
        // The signal covers the whole application, so focus moves between other widgets are
        // ignored. The null test matters: old or now is null when focus comes from or goes to
        // nowhere, and would equal a missing field.
        if (textField_ && (now == textField_ || old == textField_))
            showKeyboardState(now == textField_);
    });
}

void SaveViewController::showKeyboardState(bool typing)
{
    // The scroll flag doubles as the typing state: canSelectRow() reads it, so the rows refuse
    // taps as well.
    tableView()->setScrollEnabled(!typing);
}

void SaveViewController::viewWillAppear(bool)
{
    view();
    reloadItems();
    reloadData();
    tableView()->scrollToTop();
    tableView()->deselectAll(true);
}

void SaveViewController::viewWillDisappear(bool)
{
    removeKeyboard();
}

void SaveViewController::reloadItems()
{
    items_ = ProjectList::savedProjectNames(projectsFolder_);
}

int SaveViewController::numberOfRows(int section) const
{
    return section == 0 ? 1 : int(items_.size());
}

TableViewCell* SaveViewController::cellForRow(int section, int row)
{
    if (section == 0) {
        auto* cell = new TableViewCell(QRect(QPoint(), kNameCellSize), kNameCellIdentifier);
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setText(localized(kFilenameTitle));
        cell->textLabel()->setFont(Fonts::boldSystem(16));
        createNodeNameTextFieldForCell(cell);
        return cell;
    }
    const QString name = items_.value(row);
    auto* cell = new ProjectRowCell(kProjectCellIdentifier, ProjectRowCell::kProjectImage, name, kRowHeight);
    cell->setDateText(
        ProjectList::dateTextOfFile(ProjectList::pathOf(projectsFolder_, name), QDateTime::currentDateTime()));
    return cell;
}

// The field is built again with its cell; what was typed carries over.
void SaveViewController::createNodeNameTextFieldForCell(TableViewCell* cell)
{
    // The pointer clears itself if the old field was destroyed with its cell; typedName_ then
    // keeps its last value, at first the localized "Untitled".
    if (textField_)
        typedName_ = textField_->text();
    // In the 300 by 44 cell the field starts at x 80 and y 10 and ends at 255; the mask lets it
    // widen with the cell.
    textField_ = new TextField(QRect(cell->width() - 220, (cell->height() - 24) / 2, 175, 24), cell);
    textField_->setFont(Fonts::system(18));
    textField_->setTextColor(kFieldTextColour);
    textField_->setReturnKeyType(TextField::ReturnKeyType::Done);
    textField_->setAlignment(Qt::AlignRight);
    textField_->setText(typedName_);
    Autoresizing::setMask(textField_, Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleWidth);
    textField_->setDelegate(this);
}

QString SaveViewController::titleForHeader(int section) const
{
    if (section == 0)
        return {};
    return section == 1 ? localized(kSavedProjectsTitle) : localized(kUnknownTitle);
}

// Section 0 holds the name field and is never selectable.
bool SaveViewController::canSelectRow(int section, int) const
{
    return section != 0 && loadedTableView().isScrollEnabled();
}

void SaveViewController::didSelectRow(int section, int row)
{
    if (section == 1 && textField_)
        textField_->setText(items_.value(row));
}

bool SaveViewController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    // Set here too, so the list is released without waiting for the focus signal.
    showKeyboardState(false);
    return true;
}

void SaveViewController::removeKeyboard()
{
    if (textField_)
        textField_->resignFirstResponder();
}

void SaveViewController::save()
{
    removeKeyboard();
    // Before the table has built the name cell there is no field, and the starting name is used.
    const QString name = textField_ ? textField_->text() : typedName_;
    const QString problem = ProjectName::problemWith(name);
    // Refused before anything is touched: no folder is made and fileToWrite_ keeps its earlier
    // value.
    if (!problem.isEmpty()) {
        auto alert = AlertView::create(localized(kBadNameTitle), localized(problem), this, localized(ButtonTitle::kOK));
        alert->setTag(kBadNameAlertTag);
        alert->show();
        return;
    }
    Folders::ensureFolder(projectsFolder_);
    const QString fileName = ProjectName::fileName(name);
    fileToWrite_ = projectsFolder_ + "/" + fileName;
    // Compared by exact spelling, so a file whose name differs only in case does not bring up the
    // question. Folders are not listed and do not count.
    if (QDir(projectsFolder_).entryList(QDir::Files).contains(fileName, Qt::CaseSensitive)) {
        auto alert = AlertView::create(localized(kFileExistsTitle), localized(kOverwriteMessage), this,
            localized(ButtonTitle::kCancel), {localized(ButtonTitle::kOK)});
        alert->setTag(kOverwriteAlertTag);
        alert->show();
        return;
    }
    showBusyOverlay();
}

void SaveViewController::alertViewClickedButtonAtIndex(AlertView* alert, int buttonIndex)
{
    // The bad name alert has this same delegate but needs no answer.
    if (alert->tag() != kOverwriteAlertTag)
        return;
    // Index 1 is OK, 0 is Cancel. After Cancel the path stays in fileToWrite_, but nothing is
    // posted and the next valid save() replaces it.
    if (buttonIndex == 1) {
        // The path is not passed along: fileToWrite_ has to stay unchanged until the timer and the
        // fade have run.
        overwriteTimer_->start(kOverwriteDelay, false, [this] { saveOverFile(); });
        return;
    }
    tableView()->scrollToTop();
    tableView()->deselectAll(true);
}

void SaveViewController::saveOverFile()
{
    showBusyOverlay();
}

void SaveViewController::showBusyOverlay()
{
    busyView_->activityView()->startAnimating();
    busyView_->setMessageString(localized(kSavingMessage));
    // The fade ends later, when the screen may already have been destroyed; the guarded pointer
    // then drops the save.
    QPointer<SaveViewController> alive(this);
    Animation(kBusyFadeInSeconds).alpha(busyView_, 1.0).commit([alive] {
        if (alive)
            alive->saveAnimationDidLoad();
    });
}

// The controller writes the file and closes the screen while this runs.
void SaveViewController::saveAnimationDidLoad()
{
    // Both locals are taken before the post, since a listener may destroy this screen during it.
    // After the post no member may be used, only busy, which turns null if the overlay went with
    // the screen.
    const QString path = fileToWrite_;
    QPointer<BusyLoadingView> busy(busyView_);
    NotificationCenter::defaultCenter().post(NotificationName::SaveItemsToFile, path);
    if (!busy)
        return;
    Animation(kBusyFadeOutSeconds).alpha(busy, 0.0).commit([busy] {
        if (busy)
            busy->activityView()->stopAnimating();
    });
}
