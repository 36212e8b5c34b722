/*
 * Lists the PDFs of one project folder and turns a tap into a LoadOtherDocumentFromFile
 * notification carrying the full path. The names are read from disk in viewWillAppear(), so the
 * project name must be set before the screen is shown. Rows, taps and deletions then work on that
 * list in memory.
 */
#include "files/OpenVizDOCPDFViewController.h"

#include "files/ProjectRowCell.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/uikit/NavigationController.h"
#include "sharing/DocumentLists.h"
#include "show/NotificationNames.h"
#include "widgets/ModalBackdrop.h"

#include <QPointer>

OpenVizDOCPDFViewController::OpenVizDOCPDFViewController(QString wysiwygFolder, QObject* parent)
    : TableViewController(ModalBackdrop::kFormSheetSize, Sizing::FillsHost, parent)
    , wysiwygFolder_(std::move(wysiwygFolder))
{
    setTitle(QStringLiteral("OpenViewController"));
}

void OpenVizDOCPDFViewController::viewWillAppear(bool)
{
    view();
    items_ = DocumentLists::pdfFilesIn(projectFolder());
    tableView()->reloadData();
}

TableViewCell* OpenVizDOCPDFViewController::cellForRow(int, int row)
{
    return new ProjectRowCell(QStringLiteral("OpenViewCell"), QStringLiteral("icon_pdf_doc_32.png"), items_.value(row),
        TableViewCell::kDefaultHeight);
}

QString OpenVizDOCPDFViewController::titleForHeader(int section) const
{
    return LocalizedStrings::localizedString(section == 0 ? QString(kPickFileTitle) : QStringLiteral("Unknown"));
}

void OpenVizDOCPDFViewController::didSelectRow(int, int row)
{
    NotificationCenter::defaultCenter().post(
        NotificationName::LoadOtherDocumentFromFile, projectFolder() + "/" + items_.value(row));
}

// The file stays on disk; an emptied list goes back to the projects.
void OpenVizDOCPDFViewController::commitDeleteRow(int, int row)
{
    // The row must exist: unlike value(), removeAt() does not accept an index outside the list.
    // The name goes before the reload because the table takes its row count from items_.
    items_.removeAt(row);
    tableView()->reloadData();
    // Later: popping releases this screen, whose delete button is still being pressed.
    QPointer<NavigationController> navigation(navigationController());
    // Outside a navigation stack there is nothing to pop, and the screen stays with an empty
    // table.
    if (items_.isEmpty() && navigation)
        QMetaObject::invokeMethod(
            navigation,
            [navigation] {
                if (navigation)
                    navigation->popViewController(true);
            },
            Qt::QueuedConnection);
}
