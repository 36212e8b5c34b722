#pragma once

#include "prefs/PrefsTableViewController.h"
#include "prefs/TableViewNameEntryHeaderView.h"

#include <QStringList>

#include <memory>

class BarButtonItem;

// "Selected Map": the built-in "Default" map and the map files of the documents folder, the
// selected one checked. A touch selects a map, Add names a new empty map file, and a map
// file can be deleted; "Default" is always listed and never deleted.
class SavedMIDIMappingsViewController : public PrefsTableViewController, public TextFieldDelegate {
    Q_OBJECT
public:
    static constexpr int kRowHeight = 52;
    static constexpr int kMaximumNameLength = 24;
    static constexpr QLatin1String kMapExtension{".midimap"};

    explicit SavedMIDIMappingsViewController(QObject* parent = nullptr);
    ~SavedMIDIMappingsViewController() override;

    const QStringList& items() const { return items_; }
    QString fileToWrite() const { return fileToWrite_; }
    TableViewNameEntryHeaderView& nameFieldView() { return nameFieldView_; }
    // Naming a new map: the entry shows and row touches are ignored.
    bool isNaming() const { return naming_; }
    BarButtonItem* newButton() const { return newButton_; }
    BarButtonItem* cancelButton() const { return cancelButton_; }

    int numberOfSections() const override { return 1; }
    int numberOfRows(int) const override { return int(items_.size()) + 1; }
    TableViewCell* cellForRow(int section, int row) override;
    void didSelectRow(int section, int row) override;
    using GroupedTableDataSource::canEditRow;
    // Row 0, the built-in map, cannot be deleted.
    bool canEditRow(int row) const { return row > 0; }
    void deleteRow(int row);
    bool canDeleteRow(int, int row) const override { return !naming_ && canEditRow(row); }
    void commitDeleteRow(int, int row) override { deleteRow(row); }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    void reloadList();
    void createNewMappingFile();
    void endCreateNewMappingFile();
    bool textFieldShouldReturn(TextField* field) override;

private:
    void endNaming();
    static QString selectedMap();

    QStringList items_;
    TableViewNameEntryHeaderView nameFieldView_;
    QString fileToWrite_;
    BarButtonItem* newButton_;
    BarButtonItem* cancelButton_;
    bool naming_ = false;
};
