/*
 * Lists PDF files, and the visualiser projects that hold some, by reading the folders anew at each
 * call; hasVisualiserPDFs() builds on visualiserProjects(), which builds on pdfFilesIn().
 */
#include "sharing/DocumentLists.h"

#include <QDir>

namespace {
const QString kPDFSuffix = QStringLiteral(".pdf");
} // namespace

QStringList DocumentLists::pdfFilesIn(const QString& folder)
{
    QStringList files;
    for (const QString& entry : QDir(folder).entryList(QDir::Files, QDir::Name)) {
        // The size test drops a file named just ".pdf"; "a.PDF" fails the case-sensitive one.
        if (entry.endsWith(kPDFSuffix, Qt::CaseSensitive) && entry.size() > kPDFSuffix.size())
            files.append(entry);
    }
    return files;
}

QStringList DocumentLists::visualiserProjects(const QString& wysiwygFolder)
{
    QStringList projects;
    for (const QString& entry : QDir(wysiwygFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (!pdfFilesIn(wysiwygFolder + "/" + entry).isEmpty())
            projects.append(entry);
    }
    return projects;
}

bool DocumentLists::hasVisualiserPDFs(const QString& wysiwygFolder)
{
    return !visualiserProjects(wysiwygFolder).isEmpty();
}
