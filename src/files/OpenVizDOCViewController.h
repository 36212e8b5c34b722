#pragma once

#include "widgets/TableViewController.h"

#include <QStringList>

// "Pick a project": the visualiser project folders that hold a PDF; a tap shows the folder's
// PDFs.
class OpenVizDOCViewController : public TableViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kPickProjectTitle{"Pick a project"};

    explicit OpenVizDOCViewController(QString wysiwygFolder, QObject* parent = nullptr);

    const QStringList& items() const { return items_; }
    void viewWillAppear(bool animated) override;

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(items_.size()); }
    TableViewCell* cellForRow(int section, int row) override;
    QString titleForHeader(int section) const override;
    void didSelectRow(int section, int row) override;

private:
    QString wysiwygFolder_;
    QStringList items_;
};
