/*
 * Lists the visualiser projects in a searchable table and posts the report path of the one chosen.
 * viewWillAppear reads items_ from the folder, searchButtonClicked filters them into shown_, and
 * the table's data source reads shown_ alone. Row numbers therefore index shown_, not items_.
 */
#include "shell/OpenVizDataViewController.h"

#include "core/VisualiserImport.h"
#include "patch/PatchMenuCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/Fonts.h"
#include "show/NotificationNames.h"

namespace {
const QString kCellIdentifier = QStringLiteral("OpenViewCell");
const QString kRowImage = QStringLiteral("document_24.png");
} // namespace

OpenVizDataViewController::OpenVizDataViewController(QString wysiwygFolder, QObject* parent)
    : ViewController(parent)
    , wysiwygFolder_(std::move(wysiwygFolder))
{
    setTitle(LocalizedStrings::localizedString(kTitle));
    setContentSizeForViewInPopover(kSize);
}

void OpenVizDataViewController::loadView()
{
    auto* root = new View(QRect(QPoint(0, 0), kSize));
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    searchBar_ = new TextField(QRect(0, 0, kSize.width(), kSearchBarHeight), root);
    searchBar_->setPlaceholderText(LocalizedStrings::localizedString(kSearchPlaceholder));
    searchBar_->setFont(Fonts::system(18));
    searchBar_->setTextMargins(12, 0, 12, 0);
    searchBar_->setClearButtonEnabled(true);
    // searchText_ outlives the view, so a view loaded again starts with the text last typed.
    // Setting it before textChanged is connected keeps this from running through
    // searchTextDidChange.
    searchBar_->setText(searchText_);
    searchBar_->setDelegate(this);
    Autoresizing::setMask(searchBar_, Autoresizing::FlexibleWidth);
    connect(searchBar_, &QLineEdit::textChanged, this, &OpenVizDataViewController::searchTextDidChange);
    // The table gets what the search bar leaves: 370 - 50 = 320 high at first.
    tableView_ = new GroupedTableView(root->rect().adjusted(0, kSearchBarHeight, 0, 0), root);
    tableView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->show();
    setView(root);
}

GroupedTableView* OpenVizDataViewController::tableView()
{
    // Called for its effect: it has the view loaded, which sets tableView_.
    view();
    return tableView_;
}

// The folder is looked at anew each time: reports may have been uploaded meanwhile.
void OpenVizDataViewController::viewWillAppear(bool)
{
    items_ = VisualiserImport(wysiwygFolder_).projects();
    searchButtonClicked();
}

QStringList OpenVizDataViewController::shownItems() const
{
    if (searchText_.isEmpty())
        return items_;
    QStringList shown;
    // Matches any part of the name and keeps the order of items_: "hall" finds "City Hall 2".
    for (const QString& item : items_) {
        if (item.contains(searchText_, Qt::CaseInsensitive))
            shown.append(item);
    }
    return shown;
}

void OpenVizDataViewController::searchTextDidChange(const QString& text)
{
    searchText_ = text;
    if (text.isEmpty())
        searchButtonClicked();
}

void OpenVizDataViewController::searchButtonClicked()
{
    // shown_ is a snapshot taken just before the reload, so row count and cells agree.
    // shownItems() goes by the text typed so far and can be ahead of it.
    shown_ = shownItems();
    tableView()->reloadData();
}

bool OpenVizDataViewController::textFieldShouldReturn(TextField* field)
{
    field->resignFirstResponder();
    searchButtonClicked();
    return true;
}

int OpenVizDataViewController::numberOfRows(int) const
{
    return int(shown_.size());
}

QString OpenVizDataViewController::titleForHeader(int) const
{
    return LocalizedStrings::localizedString(kHeader);
}

TableViewCell* OpenVizDataViewController::cellForRow(int, int row)
{
    // value() yields an empty string for a row out of range.
    return new PatchMenuCell(kCellIdentifier, shown_.value(row), kRowImage);
}

void OpenVizDataViewController::didSelectRow(int, int row)
{
    tableView_->deselectAll();
    // at() needs a valid index; a row outside the list posts nothing.
    if (row < 0 || row >= shown_.size())
        return;
    const QString report = VisualiserImport(wysiwygFolder_).reportPath(shown_.at(row));
    NotificationCenter::defaultCenter().post(NotificationName::LoadVizDataFromFile, report);
}
