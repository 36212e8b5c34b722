/*
 * Shows a searchable list of project names and starts the import of the chosen one. The names are
 * fetched again whenever the view is about to appear, and shownItems filters them on demand, so no
 * second list has to be kept in step. A choice looks up the report path, fades in the busy overlay
 * and posts the path once the fade has ended; the overlay then stays until stopAnimating is
 * called.
 */
#include "cues/OpenVizDataViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/ActivityIndicatorView.h"
#include "platform/uikit/Animation.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "show/NotificationNames.h"
#include "widgets/BusyLoadingView.h"

namespace {
const QString kOpenTitle = QStringLiteral("Open");
const QString kSearchPlaceholder = QStringLiteral("Search");
const QString kHeader = QStringLiteral("Pick a file");
const QString kDocumentImage = QStringLiteral("document_24.png");
constexpr int kRowHeight = 44;
constexpr int kIconSize = 24;
constexpr QMargins kSearchInsets{8, 10, 8, 10};

QString localized(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

OpenVizDataViewController::OpenVizDataViewController(
    std::function<QStringList()> projects, std::function<QString(const QString&)> reportPath)
    : TableViewController(kContentSize, Sizing::FollowsHost)
    , projects_(std::move(projects))
    , reportPath_(std::move(reportPath))
{
    setTitle(localized(kOpenTitle));
    setContentSizeForViewInPopover(kContentSize);
}

OpenVizDataViewController::~OpenVizDataViewController() = default;

void OpenVizDataViewController::loadView()
{
    // The base class goes first, since the search bar and the overlay are added to the view it
    // sets up.
    TableViewController::loadView();
    View* root = view();
    auto* bar = new View(QRect(0, 0, kContentSize.width(), kSearchBarHeight), root);
    bar->setBackgroundColor(QColor(176, 188, 205));
    searchBar_ = new TextField(QRect(QPoint(), bar->size()).marginsRemoved(kSearchInsets), bar);
    searchBar_->setPlaceholderText(localized(kSearchPlaceholder));
    searchBar_->setBackgroundColor(Qt::white);
    searchBar_->setDelegate(this);
    connect(searchBar_, &QLineEdit::textChanged, this, &OpenVizDataViewController::searchTextChanged);
    busyView_ = new BusyLoadingView(kBusyFrame, root);
    // Starts transparent as well as hidden, so that the first fade-in has something to fade from.
    busyView_->setAlpha(0.0);
    busyView_->hide();
}

QRect OpenVizDataViewController::tableFrame(const QRect& bounds) const
{
    return bounds.adjusted(0, kSearchBarHeight, 0, 0);
}

void OpenVizDataViewController::viewWillAppear(bool)
{
    // Called for its side effect: it makes sure the view is loaded, so that the table exists for
    // the reload below.
    view();
    items_ = projects_ ? projects_() : QStringList();
    tableView()->reloadData();
}

// Matches the text anywhere in a name and keeps the order: "fog" finds both "Fog 2" and "Morning
// fog". Each call builds the list anew from items_.
QStringList OpenVizDataViewController::shownItems() const
{
    if (searchText_.isEmpty())
        return items_;
    return items_.filter(searchText_, Qt::CaseInsensitive);
}

QString OpenVizDataViewController::titleForHeader(int) const
{
    return localized(kHeader);
}

TableViewCell* OpenVizDataViewController::cellForRow(int, int row)
{
    auto* cell = new TableViewCell(QRect(0, 0, kContentSize.width() - 2 * GroupedTableView::kGroupInset, kRowHeight),
        QStringLiteral("OpenViewCell"));
    auto* icon = new ImageView(Image::named(kDocumentImage), cell->contentView());
    icon->setFrame(QRect(10, (kRowHeight - kIconSize) / 2, kIconSize, kIconSize));
    icon->show();
    Label* text = cell->textLabel();
    text->setText(shownItems().value(row));
    // The icon spans 10 to 34, the text starts at 44 and stops 10 points short of the cell's right
    // edge.
    text->setFrame(QRect(2 * 10 + kIconSize, 0, cell->width() - 3 * 10 - kIconSize, kRowHeight));
    return cell;
}

// The table follows the text at once only when it was emptied; the search key applies it.
void OpenVizDataViewController::searchTextChanged(const QString& text)
{
    // Stored before the reload, which reads it through shownItems.
    searchText_ = text;
    if (text.isEmpty())
        tableView()->reloadData();
}

bool OpenVizDataViewController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    tableView()->reloadData();
    return true;
}

void OpenVizDataViewController::didSelectRow(int, int row)
{
    // A row out of range yields an empty name, which the next check ignores.
    const QString name = shownItems().value(row);
    if (name.isEmpty() || !reportPath_)
        return;
    // Kept in a member because openFile needs it only after the fade.
    fileToOpen_ = reportPath_(name);
    busyView_->show();
    busyView_->raise();
    busyView_->activityView()->startAnimating();
    // The import is asked for when the overlay is fully visible; posted at once, a handler that
    // keeps the main thread busy would stop it from being painted. The controller may be destroyed
    // during the fade, hence the guarded pointer.
    Animation(kBusyFadeSeconds).alpha(busyView_, 1.0).commit([alive = QPointer(this)] {
        if (alive)
            alive->openFile();
    });
}

void OpenVizDataViewController::openFile()
{
    NotificationCenter::defaultCenter().post(NotificationName::LoadVizDataFromFile, fileToOpen_);
}

void OpenVizDataViewController::stopAnimating()
{
    // Null until loadView has run, and again if the overlay is deleted along with its parent view.
    if (!busyView_)
        return;
    busyView_->activityView()->stopAnimating();
    Animation(kBusyFadeSeconds).alpha(busyView_, 0.0).commit();
}
