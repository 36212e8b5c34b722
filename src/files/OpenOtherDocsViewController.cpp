/*
 * Lists file names read from disk and answers the table's questions from that stored list.
 * viewWillAppear() reads the folder and the report flag together, then reloads, so rows, headers
 * and footers agree. The flag moves the sections: with reports, section 0 is the link row and
 * section 1 the documents; without them, the documents are section 0. Edit mode swaps the two bar
 * buttons made in loadView().
 */
#include "files/OpenOtherDocsViewController.h"

#include "files/OpenVizDOCViewController.h"
#include "files/ProjectRowCell.h"
#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/DocumentLists.h"
#include "show/NotificationNames.h"
#include "widgets/ModalBackdrop.h"

#include <QFile>

namespace {
const QString kCellIdentifier = QStringLiteral("OpenViewCell");
const QString kPDFImage = QStringLiteral("icon_pdf_doc_32.png");

QString localized(const QString& key)
{
    return LocalizedStrings::localizedString(key);
}
} // namespace

OpenOtherDocsViewController::OpenOtherDocsViewController(
    QString documentsFolder, QString wysiwygFolder, QObject* parent)
    : TableViewController(ModalBackdrop::kFormSheetSize, Sizing::FillsHost, parent)
    , documentsFolder_(std::move(documentsFolder))
    , wysiwygFolder_(std::move(wysiwygFolder))
{
    setTitle(localized(kTitle));
}

void OpenOtherDocsViewController::loadView()
{
    TableViewController::loadView();
    // Both buttons are made once and owned by the controller, so swapping them in the bar needs no
    // new connections.
    editButton_ = new BarButtonItem(localized(kEditTitle), BarButtonItem::Style::Plain, this);
    doneButton_ = new BarButtonItem(localized(kDoneTitle), BarButtonItem::Style::Done, this);
    connect(editButton_, &BarButtonItem::triggered, this, &OpenOtherDocsViewController::editSavedFiles);
    connect(doneButton_, &BarButtonItem::triggered, this, &OpenOtherDocsViewController::finishEditSavedFiles);
    navigationItem().setRightBarButtonItem(editButton_);
}

void OpenOtherDocsViewController::viewWillAppear(bool)
{
    // Loads the view first, since the table and editButton_ are used below.
    view();
    items_ = DocumentLists::pdfFilesIn(documentsFolder_);
    hasWYSIWYGFiles_ = DocumentLists::hasVisualiserPDFs(wysiwygFolder_);
    tableView()->reloadData();
    editButton_->setEnabled(!items_.isEmpty());
}

int OpenOtherDocsViewController::numberOfRows(int section) const
{
    return isWYSIWYGSection(section) ? 1 : int(items_.size());
}

TableViewCell* OpenOtherDocsViewController::cellForRow(int section, int row)
{
    if (isWYSIWYGSection(section)) {
        auto* cell = new ProjectRowCell(kCellIdentifier, QString(), kWYSIWYGRow, TableViewCell::kDefaultHeight);
        cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        return cell;
    }
    // value() gives an empty name for a row outside the list instead of failing.
    return new ProjectRowCell(kCellIdentifier, kPDFImage, items_.value(row), TableViewCell::kDefaultHeight);
}

QString OpenOtherDocsViewController::titleForHeader(int section) const
{
    return localized(isWYSIWYGSection(section) ? kWYSIWYGTitle : kOtherDocumentsTitle);
}

QString OpenOtherDocsViewController::titleForFooter(int section) const
{
    // The text stands in for missing rows: an empty folder still has its section, with 0 rows and
    // this footer.
    return !isWYSIWYGSection(section) && items_.isEmpty() ? localized(kNoFilesFound) : QString();
}

void OpenOtherDocsViewController::didSelectRow(int section, int row)
{
    if (isWYSIWYGSection(section)) {
        auto picker = std::make_shared<OpenVizDOCViewController>(wysiwygFolder_);
        picker->setTitle(kWYSIWYGRow);
        navigationController()->pushViewController(picker, true);
        // Clears the selection so that the link row is not still marked when the user comes back.
        tableView()->deselectAll(true);
        return;
    }
    // The list holds bare names, so the folder is put in front to give the receiver a full path.
    NotificationCenter::defaultCenter().post(
        NotificationName::LoadOtherDocumentFromFile, documentsFolder_ + "/" + items_.value(row));
}

// A file that stays keeps its row and says why, rather than seem deleted until the next visit.
void OpenOtherDocsViewController::commitDeleteRow(int, int row)
{
    QFile file(documentsFolder_ + "/" + items_.value(row));
    const bool removed = file.remove();
    Log::info(removed ? "Deleted the file" : "Error deleting file");
    // A failed removal counts as an error only if the file is still there. If something else
    // deleted it meanwhile, remove() fails too, but the row is stale and is dropped below.
    if (!removed && file.exists()) {
        AlertView::create(LocalizedStrings::localizedString(kCannotDeleteTitle),
            LocalizedStrings::localizedString(kCannotDeleteMessage).arg(items_.value(row), file.errorString()), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        return;
    }
    // The name is taken out before the reload, because numberOfRows() counts this list.
    items_.removeAt(row);
    tableView()->reloadData();
    // With the last document gone there is nothing left to edit, so edit mode ends by itself and
    // the Edit button that returns is disabled.
    if (items_.isEmpty()) {
        editButton_->setEnabled(false);
        finishEditSavedFiles();
    }
}

void OpenOtherDocsViewController::editSavedFiles()
{
    navigationItem().setRightBarButtonItem(doneButton_);
    tableView()->setEditing(true);
}

void OpenOtherDocsViewController::finishEditSavedFiles()
{
    navigationItem().setRightBarButtonItem(editButton_);
    tableView()->setEditing(false);
}
