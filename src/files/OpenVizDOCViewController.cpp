/*
 * Shows the visualiser's project folders and, on a tap, pushes a second list with the PDFs of the
 * chosen one. The names are read again in viewWillAppear(), so folders added or removed meanwhile
 * show up when the screen returns.
 */
#include "files/OpenVizDOCViewController.h"

#include "files/OpenVizDOCPDFViewController.h"
#include "files/ProjectRowCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/DocumentLists.h"
#include "widgets/ModalBackdrop.h"

OpenVizDOCViewController::OpenVizDOCViewController(QString wysiwygFolder, QObject* parent)
    : TableViewController(ModalBackdrop::kFormSheetSize, Sizing::FillsHost, parent)
    , wysiwygFolder_(std::move(wysiwygFolder))
{
    setTitle(QStringLiteral("OpenViewController"));
}

void OpenVizDOCViewController::viewWillAppear(bool)
{
    view();
    items_ = DocumentLists::visualiserProjects(wysiwygFolder_);
    tableView()->reloadData();
}

TableViewCell* OpenVizDOCViewController::cellForRow(int, int row)
{
    auto* cell = new ProjectRowCell(QStringLiteral("OpenViewCell"), QStringLiteral("document_24.png"),
        items_.value(row), TableViewCell::kDefaultHeight);
    cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
    return cell;
}

QString OpenVizDOCViewController::titleForHeader(int section) const
{
    return LocalizedStrings::localizedString(section == 0 ? QString(kPickProjectTitle) : QStringLiteral("Unknown"));
}

void OpenVizDOCViewController::didSelectRow(int, int row)
{
    // The picker gets its project name before the push, because it reads that folder's files when
    // it appears. The screen must itself be in a navigation controller here.
    auto picker = std::make_shared<OpenVizDOCPDFViewController>(wysiwygFolder_);
    picker->setTitle(items_.value(row));
    picker->setVizProjectName(items_.value(row));
    navigationController()->pushViewController(picker, true);
    // Otherwise the row would still be highlighted on coming back.
    tableView()->deselectAll(true);
}
