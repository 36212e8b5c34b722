/*
 * A one-section table screen whose rows are file names, joined to the project's folder when one is
 * opened.
 */
#pragma once

#include "widgets/TableViewController.h"

#include <QStringList>

// "Pick a file": the PDFs of one visualiser project. Choosing one posts
// LoadOtherDocumentFromFile; deleting only hides the row until the next visit.
class OpenVizDOCPDFViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kPickFileTitle{"Pick a file"};

    explicit OpenVizDOCPDFViewController(QString wysiwygFolder, QObject* parent = nullptr);

    QString vizProjectName() const { return vizProjectName_; }
    // The list changes only at the next viewWillAppear(), while projectFolder() uses the new name
    // at once, so set it before the screen appears.
    void setVizProjectName(const QString& name) { vizProjectName_ = name; }
    const QStringList& items() const { return items_; }
    void viewWillAppear(bool animated) override;

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(items_.size()); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    void didSelectRow(int section, int row) override;
    bool canDeleteRow(int, int) const override { return true; }
    void commitDeleteRow(int section, int row) override;

private:
    // Built at each call: folder "/viz" and project "Hall" give "/viz/Hall".
    QString projectFolder() const { return wysiwygFolder_ + "/" + vizProjectName_; }

    QString wysiwygFolder_;
    QString vizProjectName_;
    // Bare file names without the folder; didSelectRow() puts the folder in front.
    QStringList items_;
};
