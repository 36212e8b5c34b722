/*
 * Shows a fixed list of modes in a small table and reports the chosen row through a callback. The
 * two factory functions differ in the texts and the cell identifier they pass to the one
 * constructor; the table then takes its rows from modes_, and didSelectRow hands the row number
 * on.
 */
#include "patch/AddTrackModeViewController.h"

#include "patch/PatchMenuCell.h"
#include "platform/foundation/LocalizedStrings.h"

namespace {
constexpr int kHeight = 200;

QString text(const char* key)
{
    return LocalizedStrings::localizedString(QString::fromLatin1(key));
}
} // namespace

std::shared_ptr<AddTrackModeViewController> AddTrackModeViewController::colorMode(std::function<void(int mode)> chosen)
{
    // The order of the list gives the number passed to chosen its meaning: 0 is RGB and 1 is CMY,
    // so reordering it changes what the owner receives.
    return std::make_shared<AddTrackModeViewController>(text("Color Mode"), text("Choose Color Mode"),
        QStringList{QStringLiteral("RGB"), QStringLiteral("CMY")}, QStringLiteral("ColorModeTypeTextCell"),
        std::move(chosen));
}

std::shared_ptr<AddTrackModeViewController> AddTrackModeViewController::xyMode(std::function<void(int mode)> chosen)
{
    return std::make_shared<AddTrackModeViewController>(text("XY Mode"), text("Choose XY Mode"),
        QStringList{QStringLiteral("Normal"), QStringLiteral("Fine (16-Bit)")}, QStringLiteral("XYModeTypeTextCell"),
        std::move(chosen));
}

AddTrackModeViewController::AddTrackModeViewController(const QString& title, const QString& header, QStringList modes,
    QString reuseIdentifier, std::function<void(int mode)> chosen)
    : TableViewController(QSize(kWidth, kHeight))
    , header_(header)
    , modes_(std::move(modes))
    , reuseIdentifier_(std::move(reuseIdentifier))
    , chosen_(std::move(chosen))
{
    setTitle(title);
    setContentSizeForViewInPopover(QSize(kWidth, kHeight));
}

void AddTrackModeViewController::viewWillAppear(bool)
{
    reloadData();
}

TableViewCell* AddTrackModeViewController::cellForRow(int, int row)
{
    return new PatchMenuCell(reuseIdentifier_, modes_.value(row));
}

void AddTrackModeViewController::didSelectRow(int, int row)
{
    // Deselected before the callback, so nothing here uses the table after the owner's code has
    // run.
    tableView()->deselectAll();
    if (chosen_)
        chosen_(row);
}
