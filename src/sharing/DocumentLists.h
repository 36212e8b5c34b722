#pragma once

#include <QString>
#include <QStringList>

// The PDF documents the pickers offer: those at the top of the Documents folder, and those
// of each visualiser project folder. Only the exact extension "pdf" counts.
class DocumentLists {
public:
    // File names (with extension) of the PDFs directly in the folder.
    static QStringList pdfFilesIn(const QString& folder);
    // Names of the folders directly inside `wysiwygFolder` that hold at least one PDF.
    static QStringList visualiserProjects(const QString& wysiwygFolder);
    static bool hasVisualiserPDFs(const QString& wysiwygFolder);
};
