/*
 * Supplies the add menu's sections from fixed row tables and adapts them to an Availability.
 * setAvailability() stores the flags and the matching size; showAvailability() applies them to the
 * view, at once if it is loaded and otherwise from viewDidLoad(). A chosen row is passed on as
 * section and row number, so the order of the tables is part of the contract with the owner.
 * hasWYSIWYGFiles() is separate from this state: it looks on disk for the owner, who passes the
 * answer back in.
 */
#include "shell/ControlsAddMenuTableView.h"

#include "patch/PatchMenuCell.h"
#include "platform/foundation/LocalizedStrings.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
using Accessory = TableViewCell::AccessoryType;

// The disclosure arrow marks the rows that lead to a further screen; the others act at once.
struct MenuRow {
    const char* text;
    Accessory accessory;
};
constexpr MenuRow kTrackRows[] = {
    {"Custom Layout", Accessory::None},
    {"Color Changer", Accessory::DisclosureIndicator},
    {"XY Control", Accessory::DisclosureIndicator},
};
constexpr MenuRow kGroupRows[] = {
    {"Empty Group", Accessory::None},
    {"From Fixture File", Accessory::DisclosureIndicator},
};
// The WYSIWYG row has to stay last: it is hidden by reporting 2 rows instead of 3, which cuts off
// the end of the table.
constexpr MenuRow kCueRows[] = {
    {"From Current Tracks", Accessory::None},
    {"Record From Input", Accessory::None},
    {"From WYSIWYG", Accessory::DisclosureIndicator},
};
const QColor kGreyText(150, 150, 150);
// Compared with case: plan.png counts as a picture, plan.PNG does not.
const QStringList kPictureSuffixes{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tiff"),
    QStringLiteral("tif"), QStringLiteral("png")};
const QString kReportSuffix = QStringLiteral("txt");
const QString kFinderFile = QStringLiteral(".DS_Store");

QStringList entriesOf(const QString& folder)
{
    // Hidden entries and subfolders are listed too; a missing folder gives an empty list.
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::NoSort);
}

// A folder with plan.png and report.txt passes; one with plan.png and .DS_Store has two entries
// but no report, and fails.
bool isVisualiserProject(const QString& folder)
{
    const QStringList entries = entriesOf(folder);
    const auto suffixOf = [](const QString& entry) { return QFileInfo(entry).suffix(); };
    const bool hasPicture = std::ranges::any_of(
        entries, [&](const QString& entry) { return kPictureSuffixes.contains(suffixOf(entry)); });
    const bool hasReport = std::ranges::any_of(
        entries, [&](const QString& entry) { return entry != kFinderFile && suffixOf(entry) == kReportSuffix; });
    return hasPicture && entries.size() > 1 && hasReport;
}
} // namespace

bool ControlsAddMenuTableView::hasWYSIWYGFiles(const QString& wysiwygFolder)
{
    const QDir folder(wysiwygFolder);
    // Looks one level down only: a picture and a report lying loose in the folder itself do not
    // count. The search stops at the first project found.
    return std::ranges::any_of(entriesOf(wysiwygFolder),
        [&folder](const QString& entry) { return isVisualiserProject(folder.filePath(entry)); });
}

ControlsAddMenuTableView::ControlsAddMenuTableView(std::function<void(int section, int row)> chosen, QObject* parent)
    : TableViewController(kSize, Sizing::Fixed, parent)
    , chosen_(std::move(chosen))
{
    setTitle(LocalizedStrings::localizedString(QStringLiteral("Add")));
    setContentSizeForViewInPopover(kSize);
}

void ControlsAddMenuTableView::setAvailability(const Availability& availability)
{
    availability_ = availability;
    // Set even before the view is loaded, because showAvailability() reads the size back for the
    // view's frame. The height is 540 with the WYSIWYG row and 478 without.
    setContentSizeForViewInPopover(availability.hasWYSIWYGFiles ? kSizeWithWYSIWYG : kSize);
    if (isViewLoaded())
        showAvailability();
}

void ControlsAddMenuTableView::viewDidLoad()
{
    tableView()->setCompactSections(true);
    showAvailability();
}

// The view is as tall as the rows the menu has now.
void ControlsAddMenuTableView::showAvailability()
{
    View::setFrameOf(view(), QRect(QPoint(0, 0), contentSizeForViewInPopover()));
    reloadData();
}

// The counts must not exceed the lengths of the row tables, as cellForRow() indexes them without a
// check.
int ControlsAddMenuTableView::numberOfRows(int section) const
{
    switch (section) {
    case NewTrack:
        return 3;
    case NewGroup:
        return 2;
    case NewCue:
        return availability_.hasWYSIWYGFiles ? 3 : 2;
    default:
        return 0;
    }
}

QString ControlsAddMenuTableView::titleForHeader(int section) const
{
    switch (section) {
    case NewTrack:
        return QStringLiteral("New Track");
    case NewGroup:
        return QStringLiteral("New Group");
    case NewCue:
        return QStringLiteral("New Cue");
    default:
        return {};
    }
}

// canSelectRow() asks this as well, so a grey row is also one that cannot be chosen. The WYSIWYG
// row is never grey; it is left out when unavailable.
bool ControlsAddMenuTableView::isGreyed(int section, int row) const
{
    if (section != NewCue)
        return false;
    return (row == 0 && !availability_.hasTracks) || (row == 1 && !availability_.inputEnabled);
}

TableViewCell* ControlsAddMenuTableView::cellForRow(int section, int row)
{
    const MenuRow& menuRow = section == NewTrack ? kTrackRows[row]
        : section == NewGroup                    ? kGroupRows[row]
                                                 : kCueRows[row];
    auto* cell = new PatchMenuCell(
        QStringLiteral("Cell"), QString::fromLatin1(menuRow.text), {}, menuRow.accessory, kRowHeight);
    if (isGreyed(section, row)) {
        cell->setSelectionStyle(TableViewCell::SelectionStyle::None);
        cell->textLabel()->setTextColor(kGreyText);
    }
    return cell;
}

void ControlsAddMenuTableView::didSelectRow(int section, int row)
{
    // Cleared before the callback, which may close the popover or push a screen; the row is then
    // not still marked on coming back.
    tableView()->deselectAll();
    if (chosen_)
        chosen_(section, row);
}
