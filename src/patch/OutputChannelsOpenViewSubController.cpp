/*
 * Browses the fixture library by manufacturer, model and file, or by search, and posts the path of
 * the chosen file for others to read. The rows come from a model that is read from the library; a
 * tapped row leads through two pushed levels, or straight from a search result, to open. When a
 * fixture is added or deleted, the model is only marked as out of date and the stack returns to
 * this level, where viewDidAppear reads the library again. Row numbers index the stored entry
 * lists directly, so rows and entries have to be replaced together.
 */
#include "patch/OutputChannelsOpenViewSubController.h"

#include "patch/BusyFade.h"
#include "patch/FixturePresetChanges.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/NavigationController.h"
#include "platform/uikit/ScrollView.h"
#include "show/FixtureLibrary.h"
#include "show/NotificationNames.h"
#include "widgets/BusyLoadingView.h"

#include <QApplication>

namespace {
constexpr int kSearchInset = 10;
constexpr int kCancelWidth = 70;

QString localized(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}

// Keeps the order of the entries, so a row number in the list is also the index of its entry.
QStringList fileTitles(const std::vector<FixtureIndexEntry>& entries)
{
    QStringList titles;
    for (const FixtureIndexEntry& entry : entries)
        titles << FixtureBrowserModel::fileTitle(entry.path);
    return titles;
}
} // namespace

// The callbacks of the two deeper levels read their members only when a row is tapped, by which
// time the constructor has set them.
OutputChannelsOpenViewSubController::OutputChannelsOpenViewSubController(QObject* parent)
    : FixtureListViewController([this](int row) { chooseRow(row); }, parent)
    , modelsLevel_(std::make_shared<FixtureListViewController>(
          [this](int row) { showFixtures(modelsLevel_->rows().value(row)); }))
    , fixturesLevel_(std::make_shared<FixtureListViewController>([this](int row) {
        if (row < int(shownFixtures_.size()))
            open(shownFixtures_[size_t(row)].path);
    }))
{
    setTitle(localized("Open Fixture"));
    modelsLevel_->setTitle(localized("Models"));
    fixturesLevel_->setTitle(localized("Open"));
    fixturesLevel_->setDeletable([this](int row) { deleteFixture(row); });
    // The observer only sets the flag and pops without animation; the reading itself waits for the
    // next viewDidAppear.
    FixturePresetChanges::observe(this, [this] {
        fixturesChanged_ = true;
        if (NavigationController* stack = navigationController())
            stack->popToRootViewController(false);
    });
}

OutputChannelsOpenViewSubController::~OutputChannelsOpenViewSubController()
{
    // The observer's callback captures this object, so it must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
    FixtureLibrary::removePublishedNames();
}

void OutputChannelsOpenViewSubController::loadView()
{
    FixtureListViewController::loadView();
    searchBar_ = new TextField(
        QRect(kSearchInset, kSearchInset, kSize.width() - 2 * kSearchInset, kSearchHeight - 2 * kSearchInset), view());
    searchBar_->setBackgroundColor(Qt::white);
    searchBar_->setPlaceholderText(localized("Search"));
    searchBar_->setDelegate(this);
    connect(searchBar_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Typing shows nothing new until the Search key; clearing returns at once.
        if (text.isEmpty())
            search(text);
    });
    searchBar_->show();
    searchCancelButton_ = new Button(QRect(kSize.width() - kSearchInset - kCancelWidth, kSearchInset, kCancelWidth,
                                         kSearchHeight - 2 * kSearchInset),
        view());
    searchCancelButton_->setTitle(LocalizedStrings::localizedString(ButtonTitle::kCancel));
    // Without focus of its own, the button does not pull the keyboard from the search field when
    // pressed; cancelSearch gives it up itself.
    searchCancelButton_->setFocusPolicy(Qt::NoFocus);
    searchCancelButton_->hide();
    connect(searchCancelButton_, &Control::touchUpInside, this, [this] { cancelSearch(); });
    // The view is the context object, so Qt drops this application-wide connection when the view
    // is destroyed.
    connect(qApp, &QApplication::focusChanged, view(), [this](QWidget*, QWidget* now) { showSearchEditing(now); });
    busyView_ = BusyFade::create(view());
}

// The list holds still while the search is typed.
void OutputChannelsOpenViewSubController::showSearchEditing(QWidget* focused)
{
    const bool typing = focused && focused == searchBar_;
    tableView()->setScrollEnabled(!typing);
    // Leaving the field lets the list scroll again but keeps Cancel up, since the search may still
    // be showing results.
    if (typing)
        showSearchCancel(true);
}

void OutputChannelsOpenViewSubController::showSearchCancel(bool shown)
{
    // Showing Cancel takes the button's 70 and a gap of 10, so the search field becomes 80
    // narrower.
    const int width = kSize.width() - 2 * kSearchInset - (shown ? kCancelWidth + kSearchInset : 0);
    searchBar_->resize(width, searchBar_->height());
    searchCancelButton_->setVisible(shown);
}

void OutputChannelsOpenViewSubController::cancelSearch()
{
    showSearchCancel(false);
    searchBar_->setText(QString());
    searchBar_->resignFirstResponder();
    // Emptying a field that held text already runs a search through textChanged; this call brings
    // the manufacturers back even when the field was empty.
    search(QString());
}

void OutputChannelsOpenViewSubController::viewDidAppear(bool)
{
    // Makes sure the view is loaded, because the busy overlay and the table are created with it.
    view();
    // The flag starts out true, so the first appearance reads the library and later ones reuse the
    // model.
    if (!fixturesChanged_) {
        showRows();
        return;
    }
    BusyFade::run(busyView_, localized("Loading"), [this] {
        rebuild();
        showRows();
        fixturesChanged_ = false;
    });
}

void OutputChannelsOpenViewSubController::rebuild()
{
    model_ = FixtureBrowserModel(FixtureLibrary::rebuild(FixtureLibrary::Reader::OpenBrowser).entries);
}

void OutputChannelsOpenViewSubController::search(const QString& text)
{
    // Must be set before showRows, which chooses between results and manufacturers by whether this
    // text is empty.
    searchText_ = text;
    results_ = model_.search(text);
    showRows();
}

bool OutputChannelsOpenViewSubController::textFieldShouldReturn(TextField* field)
{
    showSearchCancel(false);
    field->resignFirstResponder();
    search(field->text());
    return true;
}

void OutputChannelsOpenViewSubController::showRows()
{
    if (isSearching())
        setRows(localized("Search results..."), fileTitles(results_), RowKind::Fixture);
    else
        setRows(localized("Manufacturers"), model_.manufacturers(), RowKind::Folder);
}

void OutputChannelsOpenViewSubController::chooseRow(int row)
{
    // The same list serves both modes: a row is a manufacturer's name when browsing and an index
    // into results_ when searching.
    if (!isSearching()) {
        showModels(rows().value(row));
        return;
    }
    // The path is copied into the question below, so a new search that replaces results_ does not
    // change which file opens.
    if (row >= int(results_.size()))
        return;
    // The search's results ask every time.
    confirmOpen_.openAfterAsking(/*unsavedChanges=*/true, [this, path = results_[size_t(row)].path] { open(path); });
}

void OutputChannelsOpenViewSubController::showModels(const QString& manufacturer)
{
    // Kept for showFixtures, which receives only the model's name and needs both to look up the
    // files.
    manufacturer_ = manufacturer;
    modelsLevel_->setRows(manufacturer, model_.models(manufacturer), RowKind::Folder);
    if (NavigationController* stack = navigationController())
        stack->pushViewController(modelsLevel_, true);
}

void OutputChannelsOpenViewSubController::showFixtures(const QString& model)
{
    // Stored along with the rows below, since opening and deleting both index this list by row.
    shownFixtures_ = model_.fixtures(manufacturer_, model);
    fixturesLevel_->setRows(manufacturer_ + QLatin1Char(' ') + model, fileTitles(shownFixtures_), RowKind::Fixture);
    // With no fixtures there is nothing to delete, so Edit is disabled.
    fixturesLevel_->editButton()->setEnabled(!shownFixtures_.empty());
    if (NavigationController* stack = navigationController())
        stack->pushViewController(fixturesLevel_, true);
}

void OutputChannelsOpenViewSubController::open(const QString& path)
{
    if (NavigationController* stack = navigationController())
        stack->popToRootViewController(true);
    NotificationCenter::defaultCenter().post(NotificationName::FixturePresetNeedsReading, path);
}

// Factory fixtures lie outside the user fixture folder and are never deleted. A deleted
// user fixture posts "FixturePresetDeleted", which brings this level back and rebuilds it.
void OutputChannelsOpenViewSubController::deleteFixture(int row)
{
    if (row < 0 || row >= int(shownFixtures_.size()))
        return;
    // Taken as a copy, so the entry stays valid even if a notification from the deletion leads to
    // shownFixtures_ being replaced.
    const FixtureIndexEntry entry = shownFixtures_[size_t(row)];
    if (FixtureLibrary::deleteUserFixture(entry))
        return;
    AlertView::create(localized("Can't delete"), localized("This is a factory loaded fixture"), nullptr,
        LocalizedStrings::localizedString(ButtonTitle::kOK))
        ->show();
    // Reached only after a refusal, to take the list out of its deleting state.
    fixturesLevel_->setEditing(false);
}
