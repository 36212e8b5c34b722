/*
 * Lists the built-in map and the map files of the documents folder, and lets the user select,
 * delete or name one. The selection lives in the user defaults as a file name, and reloadList
 * brings the list and that setting into line with the folder. Naming is a mode:
 * createNewMappingFile shows the entry header, textFieldShouldReturn checks the name and announces
 * the path to create, and endNaming closes the mode for both Save and Cancel. While it lasts, row
 * touches and deletions are refused.
 */
#include "prefs/SavedMIDIMappingsViewController.h"

#include "platform/foundation/ButtonTitle.h"
#include "platform/foundation/Folders.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/BarButtonItem.h"
#include "platform/uikit/Button.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/TableViewCell.h"
#include "remote/MIDIMapStore.h"
#include "show/NotificationNames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString localized(const char* text)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(text));
}

void post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}

// The identity wrapper keeps the second argument out of template deduction, so Payload comes from
// the topic alone and the object is converted to it.
template <class Payload> void post(Topic<Payload> topic, std::type_identity_t<Payload> object)
{
    NotificationCenter::defaultCenter().post(topic, std::move(object));
}
} // namespace

SavedMIDIMappingsViewController::SavedMIDIMappingsViewController(QObject* parent)
    : PrefsTableViewController(parent)
    , newButton_(new BarButtonItem(BarButtonItem::SystemItem::Add, this))
    , cancelButton_(new BarButtonItem(BarButtonItem::SystemItem::Cancel, this))
{
    connect(newButton_, &BarButtonItem::triggered, this, [this] { createNewMappingFile(); });
    connect(cancelButton_, &BarButtonItem::triggered, this, [this] { endCreateNewMappingFile(); });
    navigationItem().setRightBarButtonItem(newButton_);
}

SavedMIDIMappingsViewController::~SavedMIDIMappingsViewController()
{
    // Covers destruction while the screen is still showing: the observer's lambda holds this and
    // must not outlive it.
    NotificationCenter::defaultCenter().removeObserver(this);
}

QString SavedMIDIMappingsViewController::selectedMap()
{
    // An absent selection reads as an empty string, which cellForRow treats as the built-in map.
    return UserDefaults::standard().stringForKey(MIDIMapStore::selectedMapKey).value_or(QString());
}

TableViewCell* SavedMIDIMappingsViewController::cellForRow(int, int row)
{
    auto* cell = new TableViewCell(QRect(0, 0, 300, kRowHeight), QStringLiteral("Cell"));
    const QString selected = selectedMap();
    bool checked = false;
    if (row == 0) {
        cell->textLabel()->setText(MIDIMapStore::defaultMapName);
        checked = selected.isEmpty() || selected == MIDIMapStore::defaultMapName;
    } else {
        // Row 0 is the built-in map, so file rows are shifted by one: row 1 shows items_[0].
        const QString& file = items_[row - 1];
        // Drops just the last suffix: "a.b.midimap" is shown as "a.b". The selection test below
        // still compares the full file name.
        cell->textLabel()->setText(QFileInfo(file).completeBaseName());
        checked = selected == file;
    }
    cell->setAccessoryType(checked ? TableViewCell::AccessoryType::Checkmark : TableViewCell::AccessoryType::None);
    return cell;
}

// The documents folder's map files in listing order; a selection that names none of them
// (the built-in map too) falls back to "Default", announced so that its file is loaded.
void SavedMIDIMappingsViewController::reloadList()
{
    items_.clear();
    const QString selected = selectedMap();
    bool selectedListed = false;
    for (const QString& name : QDir(Folders::documents()).entryList(QDir::Files, QDir::NoSort)) {
        // The comparison is case-sensitive, so a file ending in ".MIDIMAP" is not listed.
        if (!name.endsWith(kMapExtension))
            continue;
        items_ << name;
        selectedListed = selectedListed || name == selected;
    }
    // "Default" is not a listed file, so while it is selected each reload stores and announces it
    // again. Observers must accept repeated notifications for an unchanged selection.
    if (!selectedListed) {
        UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, MIDIMapStore::defaultMapName);
        post(MIDIMapStore::kSelectedMapDidChangeNotification);
    }
    reloadData();
}

void SavedMIDIMappingsViewController::didSelectRow(int, int row)
{
    // Done before the checks, so an ignored touch leaves no highlighted row behind.
    tableView()->deselectAll();
    // A row equal to the number of files is valid: with three files, row 3 is the last of them.
    if (naming_ || row < 0 || row > int(items_.size()))
        return;
    const QString chosen = row == 0 ? QString(MIDIMapStore::defaultMapName) : items_[row - 1];
    const QString previous = selectedMap();
    if (previous == chosen)
        return;
    UserDefaults::standard().setString(MIDIMapStore::selectedMapKey, chosen);
    // Runs after the store so that the checkmark follows the new choice. If the chosen file has
    // left the folder since the last listing, this resets the selection to "Default" before the
    // post below.
    reloadList();
    post(MIDIMapStore::kSelectedMapDidChangeNotification);
}

// Rescans the folder after the removal, so a file that could not be removed comes back into the
// list. If the deleted map was the selected one, the rescan also falls back to "Default" and
// announces it.
void SavedMIDIMappingsViewController::deleteRow(int row)
{
    if (!canEditRow(row) || row > int(items_.size()))
        return;
    const QString file = items_[row - 1];
    QFile::remove(QDir(Folders::documents()).filePath(file));
    items_.removeAt(row - 1);
    reloadList();
}

void SavedMIDIMappingsViewController::viewWillAppear(bool animated)
{
    // The observer exists only between appearing and disappearing. Changes made to the folder
    // while the screen was away are picked up by this reload instead.
    reloadList();
    NotificationCenter::defaultCenter().addObserver(
        MIDIMapStore::reloadMapListNotification, nullptr, [this] { reloadList(); }, this);
    PrefsTableViewController::viewWillAppear(animated);
}

void SavedMIDIMappingsViewController::viewWillDisappear(bool animated)
{
    NotificationCenter::defaultCenter().removeObserver(this);
    PrefsTableViewController::viewWillDisappear(animated);
}

void SavedMIDIMappingsViewController::createNewMappingFile()
{
    TextField* field = nameFieldView_.nameField();
    field->setDelegate(this);
    Button* save = nameFieldView_.addButton();
    save->setTitle(localized("Save"));
    // The header view and its button outlast one naming. Without this, opening the entry a second
    // time would connect Save twice and one touch would submit the name twice.
    disconnect(save, &Control::touchUpInside, this, nullptr);
    // Save runs the same checks as the return key.
    connect(save, &Control::touchUpInside, this, [this] { textFieldShouldReturn(nameFieldView_.nameField()); });
    tableView()->setTableHeaderView(nameFieldView_.view());
    naming_ = true;
    field->becomeFirstResponder();
    navigationItem().setRightBarButtonItem(cancelButton_);
}

// A name must make a plain file of the documents folder: no folder separators and no
// leading dot, so no typed name can reach another file.
bool SavedMIDIMappingsViewController::textFieldShouldReturn(TextField* field)
{
    const QString name = field->text();
    if (name.isEmpty()) {
        AlertView::create(localized("Name too short"), localized("Must be less at least 1 character"), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        field->setText(QString());
        return false;
    }
    // An overlong name is cut and left in the field for the user to confirm: of 30 characters the
    // first 24 remain, and nothing is created yet.
    if (name.size() > kMaximumNameLength) {
        field->setText(name.left(kMaximumNameLength));
        return false;
    }
    const QString fileName = name + kMapExtension;
    // Checked with the extension added, since that is the name the file will carry.
    if (!MIDIMapStore::isMapFileName(fileName)) {
        AlertView::create(localized("Invalid name"), localized("A map name cannot contain / or \\ or begin with a dot"),
            nullptr, LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        return false;
    }
    const QString documents = Folders::documents();
    // mkdir makes a single level, so the parent folder must already exist.
    if (!QFileInfo::exists(documents))
        Log::info(QDir().mkdir(documents) ? "Created docs folder" : "Failed creating docs folder");
    if (QDir(documents).entryList(QDir::Files).contains(fileName)) {
        AlertView::create(localized("Mapping already exists"), QStringLiteral("Enter a different name"), nullptr,
            LocalizedStrings::localizedString(ButtonTitle::kOK))
            ->show();
        return false;
    }
    // No file is written here: the full path goes out with the notification. Posting before
    // endNaming lets its reloadList show a file that an observer has created by then.
    fileToWrite_ = QDir(documents).filePath(fileName);
    post(NotificationName::CreateNewMIDIMap, fileToWrite_);
    endNaming();
    return true;
}

void SavedMIDIMappingsViewController::endCreateNewMappingFile()
{
    endNaming();
}

// The typed text is discarded whichever way naming ends.
void SavedMIDIMappingsViewController::endNaming()
{
    // Also the Cancel path, so it must work with nothing valid typed. The naming flag falls before
    // the reload, making the rows selectable again.
    if (TextField* field = nameFieldView_.nameField()) {
        field->resignFirstResponder();
        field->setText(QString());
    }
    naming_ = false;
    reloadList();
    navigationItem().setRightBarButtonItem(newButton_);
    if (tableView()->tableHeaderView())
        tableView()->setTableHeaderView(nullptr);
}
