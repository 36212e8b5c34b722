/*
 * Shows saved projects from two lists: items_ holds all the names from disk, and shown_ the ones
 * that pass the search text. The table reads shown_, so a change to items_ or searchText_ becomes
 * visible only through reloadTable(). Choosing a row stores its path, may ask about unsaved
 * changes, fades in a busy view and then posts the path for loading. Deleting works on the file
 * and items_, then filters again.
 */
#include "files/OpenViewController.h"

#include "files/ProjectRowCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ActivityIndicatorView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Fonts.h"
#include "sharing/ProjectList.h"
#include "show/NotificationNames.h"
#include "show/ProjectFile.h"
#include "widgets/BusyLoadingView.h"

#include <QDateTime>
#include <QFile>
#include <QPointer>

namespace {
const QString kCellIdentifier = QStringLiteral("OpenViewCell");
// A form sheet's size until the sheet gives it its own.
constexpr QSize kViewSize{540, 620};
constexpr int kBusySize = 96;
const QColor kSearchBarColour(176, 188, 205);
constexpr QMargins kSearchFieldInsets{8, 8, 8, 8};

QString localized(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

OpenViewController::OpenViewController(QString projectsFolder, std::function<bool()> hasUnsavedChanges, QObject* parent)
    : TableViewController(kViewSize, Sizing::FillsHost, parent)
    , projectsFolder_(std::move(projectsFolder))
    , hasUnsavedChanges_(std::move(hasUnsavedChanges))
{
    setTitle(QStringLiteral("OpenViewController"));
}

OpenViewController::~OpenViewController() = default;

void OpenViewController::loadView()
{
    // The base class builds the view and the table first; the search bar and busy view are then
    // added to that root.
    TableViewController::loadView();
    View* root = view();
    auto* bar = new View(QRect(0, 0, root->width(), kSearchBarHeight), root);
    bar->setBackgroundColor(kSearchBarColour);
    bar->setAutoresizingMask(Autoresizing::FlexibleWidth);
    searchBar_ = new TextField(bar->rect().marginsRemoved(kSearchFieldInsets), bar);
    searchBar_->setPlaceholderText(localized(kSearchPlaceholder));
    searchBar_->setBackgroundColor(Qt::white);
    searchBar_->setFont(Fonts::system(18));
    searchBar_->setTextMargins(8, 0, 8, 0);
    searchBar_->setClearButtonEnabled(true);
    searchBar_->setDelegate(this);
    Autoresizing::setMask(searchBar_, Autoresizing::FlexibleWidth);
    connect(searchBar_, &QLineEdit::textChanged, this, &OpenViewController::searchTextDidChange);
    // Half the busy view's size is taken off the middle to centre it: at a width of 540 the left
    // edge is 270 - 48 = 222. The flexible margins keep it centred after a resize.
    busyView_ = new BusyLoadingView(QRect(qRound(root->width() * 0.5 - kBusySize / 2.0),
                                        qRound(root->height() * 0.5 - kBusySize / 2.0), kBusySize, kBusySize),
        root);
    // Present but invisible until beginOpening() fades it in.
    busyView_->setAlpha(0.0);
    busyView_->setAutoresizingMask(Autoresizing::FlexibleLeftMargin | Autoresizing::FlexibleRightMargin
        | Autoresizing::FlexibleTopMargin | Autoresizing::FlexibleBottomMargin);
    editButton_ = new BarButtonItem(localized(kEditTitle), BarButtonItem::Style::Plain, this);
    doneButton_ = new BarButtonItem(localized(kDoneTitle), BarButtonItem::Style::Done, this);
    connect(editButton_, &BarButtonItem::triggered, this, &OpenViewController::editSavedFiles);
    connect(doneButton_, &BarButtonItem::triggered, this, &OpenViewController::finishEditSavedFiles);
    navigationItem().setRightBarButtonItem(editButton_);
}

QRect OpenViewController::tableFrame(const QRect& bounds) const
{
    // Only the top edge moves down, so the table gives up exactly the search bar's height and
    // keeps its bottom edge.
    return bounds.adjusted(0, kSearchBarHeight, 0, 0);
}

void OpenViewController::viewWillAppear(bool)
{
    view();
    // Read again on each appearance, so projects saved or removed since the last visit are picked
    // up. A search text still set is applied by reloadTable().
    items_ = ProjectList::savedProjectNames(projectsFolder_);
    hasAutosave_ = ProjectList::hasAutosave(projectsFolder_);
    reloadTable();
    editButton_->setEnabled(!items_.isEmpty());
}

// Row count, names and dates of one load all come from the same filtered list.
void OpenViewController::reloadTable()
{
    shown_ = ProjectList::filtered(items_, searchText_);
    reloadData();
}

int OpenViewController::numberOfRows(int section) const
{
    // The autosave section has its one row whatever the search text is.
    return section == kAutosaveSection ? 1 : int(shown_.size());
}

TableViewCell* OpenViewController::cellForRow(int section, int row)
{
    const QString name = nameAt(section, row);
    auto* cell = new ProjectRowCell(kCellIdentifier, ProjectRowCell::kProjectImage, name, kRowHeight);
    cell->setDateText(
        ProjectList::dateTextOfFile(ProjectList::pathOf(projectsFolder_, name), QDateTime::currentDateTime()));
    return cell;
}

QString OpenViewController::titleForHeader(int section) const
{
    return localized(section == kAutosaveSection ? kAutosaveTitle : kPickProjectTitle);
}

QString OpenViewController::nameAt(int section, int row) const
{
    // The autosave has a fixed file name and is not looked up in the list; a row outside the list
    // gives an empty name.
    return section == kAutosaveSection ? QString(ProjectFile::kAutosaveName) : shown_.value(row);
}

void OpenViewController::didSelectRow(int section, int row)
{
    // Kept in a member because the file is opened later, after the question and the fade.
    fileToOpen_ = ProjectList::pathOf(projectsFolder_, nameAt(section, row));
    // Without a callback to ask, the show counts as changed, which is the cautious answer. The
    // first function goes on with the opening; the second puts the table back to its top with no
    // row selected.
    confirmOpen_.openAfterAsking(
        !hasUnsavedChanges_ || hasUnsavedChanges_(), [this] { beginOpening(); },
        [this] {
            tableView()->scrollToTop();
            tableView()->deselectAll(true);
        });
}

void OpenViewController::beginOpening()
{
    busyView_->raise();
    busyView_->activityView()->startAnimating();
    // The fade ends after this method has returned, and the screen may be gone by then. The
    // guarded pointer turns the callback into a no-op in that case.
    QPointer<OpenViewController> alive(this);
    Animation(kBusyFadeInSeconds).alpha(busyView_, 1.0).commit([alive] {
        if (alive)
            alive->openFile();
    });
}

// The controller replaces the show and closes the screen while this runs.
void OpenViewController::openFile()
{
    // Nothing may follow this call that uses members, since the receiver can close the screen
    // during it.
    NotificationCenter::defaultCenter().post(NotificationName::LoadItemsFromFile, fileToOpen_);
}

// With a filter, the row's name is removed at its first place in the whole list. A file that
// stays keeps its row and says why, rather than seem deleted until the list is built again.
void OpenViewController::commitDeleteRow(int, int row)
{
    // The row counts in the filtered list, not in items_. With A, B and C saved and a filter that
    // leaves C, row 0 is C, while its place in items_ is 2.
    const QString name = shown_.value(row);
    QFile file(ProjectList::pathOf(projectsFolder_, name));
    // If the file has already disappeared, remove() fails but the row is still dropped, as nothing
    // is left to delete.
    if (!file.remove() && file.exists()) {
        AlertView::create(localized(kCannotDeleteTitle), localized(kCannotDeleteMessage).arg(name, file.errorString()),
            nullptr, localized(ButtonTitle::kOK))
            ->show();
        return;
    }
    if (const qsizetype at = items_.indexOf(name); at >= 0)
        items_.removeAt(at);
    reloadTable();
    // Looks at the whole list, not the filtered one: a filter without matches does not end edit
    // mode while other projects exist.
    if (items_.isEmpty()) {
        editButton_->setEnabled(false);
        finishEditSavedFiles();
    }
}

void OpenViewController::editSavedFiles()
{
    navigationItem().setRightBarButtonItem(doneButton_);
    tableView()->setEditing(true);
}

void OpenViewController::finishEditSavedFiles()
{
    navigationItem().setRightBarButtonItem(editButton_);
    tableView()->setEditing(false);
}

void OpenViewController::searchTextDidChange(const QString& text)
{
    // Typing only stores the text and stops the table from scrolling; the rows change when Return
    // is pressed. Emptying the field applies at once, so the clear button brings back the full
    // list without Return.
    searchText_ = text;
    tableView()->setScrollEnabled(false);
    if (text.isEmpty())
        searchButtonClicked();
}

void OpenViewController::searchButtonClicked()
{
    reloadTable();
    // Undoes the lock set while typing, so each search has to end here or the table would stay
    // fixed.
    tableView()->setScrollEnabled(true);
}

bool OpenViewController::textFieldShouldReturn(TextField* field)
{
    // Gives up the keyboard before the results are shown, then filters by the text stored by
    // searchTextDidChange().
    field->resignFirstResponder();
    searchButtonClicked();
    return true;
}
