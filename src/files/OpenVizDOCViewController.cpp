#include "files/OpenVizDOCViewController.h"

#include "files/OpenVizDOCPDFViewController.h"
#include "files/ProjectRowCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Autoresizing.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/DocumentLists.h"

OpenVizDOCViewController::OpenVizDOCViewController(QString wysiwygFolder, QObject* parent)
    : ViewController(parent)
    , wysiwygFolder_(std::move(wysiwygFolder))
{
    setTitle(QStringLiteral("OpenViewController"));
}

void OpenVizDOCViewController::loadView()
{
    auto* root = new View(QRect(0, 0, 540, 620));
    root->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_ = new GroupedTableView(root->rect(), root);
    tableView_->setAutoresizingMask(Autoresizing::FlexibleWidth | Autoresizing::FlexibleHeight);
    tableView_->setDataSource(this);
    tableView_->setRebuildsOnWidthChange(true);
    setView(root);
}

void OpenVizDOCViewController::viewWillAppear(bool)
{
    view();
    items_ = DocumentLists::visualiserProjects(wysiwygFolder_);
    tableView_->reloadData();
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
    auto picker = std::make_shared<OpenVizDOCPDFViewController>(wysiwygFolder_);
    picker->setTitle(items_.value(row));
    picker->setVizProjectName(items_.value(row));
    navigationController()->pushViewController(picker, true);
    tableView_->deselectAll(true);
}
