#pragma once

#include "widgets/TableViewController.h"

#include <QStringList>

class BarButtonItem;

// The documents screen: the PDFs at the top of the Documents folder ("Other documents") and,
// when visualiser reports with PDFs were uploaded, a row leading to them. Choosing a document
// posts LoadOtherDocumentFromFile; deleting one in edit mode removes the file.
class OpenOtherDocsViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kTitle{"Documents"};
    static constexpr QLatin1String kWYSIWYGTitle{"WYSIWYG"};
    static constexpr QLatin1String kWYSIWYGRow{"WYSIWYG PDF's"};
    static constexpr QLatin1String kOtherDocumentsTitle{"Other documents"};
    static constexpr QLatin1String kNoFilesFound{"No files found"};
    static constexpr QLatin1String kCannotDeleteTitle{"Cannot Delete Document"};
    static constexpr QLatin1String kCannotDeleteMessage{"\"%1\" could not be deleted: %2."};
    static constexpr QLatin1String kEditTitle{"Edit"};
    static constexpr QLatin1String kDoneTitle{"Done"};

    OpenOtherDocsViewController(QString documentsFolder, QString wysiwygFolder, QObject* parent = nullptr);

    BarButtonItem* editButton() const { return editButton_; }
    const QStringList& items() const { return items_; }
    bool hasWYSIWYGFiles() const { return hasWYSIWYGFiles_; }

    void editSavedFiles();
    void finishEditSavedFiles();
    void viewWillAppear(bool animated) override;

    int numberOfSections() const override { return hasWYSIWYGFiles_ ? 2 : 1; }
    int numberOfRows(int section) const override;
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    QString titleForFooter(int section) const override;
    void didSelectRow(int section, int row) override;
    bool canEditRow(int section, int) const override { return !isWYSIWYGSection(section); }
    bool canDeleteRow(int section, int row) const override { return canEditRow(section, row); }
    void commitDeleteRow(int section, int row) override;

protected:
    void loadView() override;

private:
    bool isWYSIWYGSection(int section) const { return hasWYSIWYGFiles_ && section == 0; }

    QString documentsFolder_;
    QString wysiwygFolder_;
    QStringList items_;
    // Asked once per reload, so that one reload sees one answer.
    bool hasWYSIWYGFiles_ = false;
    BarButtonItem* editButton_ = nullptr;
    BarButtonItem* doneButton_ = nullptr;
};
