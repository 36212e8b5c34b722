/*
 * Shows the Art-Net target as table rows and passes each edit to choice_, which supplies the row
 * counts, footers and field text. Edits go to choice_ first and the table is reloaded after, so
 * the rows are rebuilt from the new state.
 */
#include "prefs/LightProtocolSourcesTableViewController.h"

#include "platform/foundation/LocalizedStrings.h"
#include "platform/uikit/Fonts.h"
#include "platform/uikit/Label.h"
#include "prefs/SubTextTableCell.h"
#include "show/ArtNetNodeEntry.h"

LightProtocolSourcesTableViewController::LightProtocolSourcesTableViewController(QObject* parent)
    : PrefsTableViewController(parent)
{
}

void LightProtocolSourcesTableViewController::setInterfaces(const ArtNetNodeChoice::Nodes& nodes)
{
    choice_.setInterfaces(nodes);
    reloadUnlessEditing();
}

void LightProtocolSourcesTableViewController::reloadUnlessEditing()
{
    // textField_ is a QPointer, so it reads as null once the field is destroyed.
    if (textField_ && textField_->isEditing())
        return;
    reloadData();
}

QString LightProtocolSourcesTableViewController::titleForHeader(int section) const
{
    return section == 1 && choice_.interfaces() ? QStringLiteral("Available Nodes") : QString();
}

TableViewCell* LightProtocolSourcesTableViewController::cellForRow(int section, int row)
{
    if (section == 0 && row == 0)
        return switchCell(LocalizedStrings::localizedString(QStringLiteral("Unicast")), ArtNetNodeChoice::isUnicast(),
            [this](bool on) {
                // The row counts come from choice_, so it must change before the reload.
                choice_.enableUnicast(on);
                reloadData();
            });
    if (section == 0) {
        // fieldCell sets textField_, which the next statement already uses.
        TableViewCell* cell = fieldCell(LocalizedStrings::localizedString(QStringLiteral("IP Address")),
            choice_.addressFieldText(), textField_, this, 158);
        textField_->setPlaceholderText(QStringLiteral("Enter an IP"));
        return cell;
    }
    // The row indexes the node list directly, so section 1 may only have rows while that list
    // exists.
    const ArtNetNodeEntry& node = *(*choice_.interfaces())[row];
    auto* cell = new SubTextTableCell(QStringLiteral("SubTextCell"));
    cell->textLabel()->setText(node.shortName().value_or(QString()));
    cell->subTextLabel()->setText(node.ip().value_or(QString()));
    cell->subTextLabel()->setTextColor(Qt::gray);
    cell->subTextLabel()->setFont(Fonts::system(15));
    return cell;
}

void LightProtocolSourcesTableViewController::didSelectRow(int section, int row)
{
    if (section != 1)
        return;
    choice_.pick(row);
    reloadData();
}

bool LightProtocolSourcesTableViewController::textFieldShouldReturn(TextField* field)
{
    if (field != textField_)
        return false;
    if (choice_.typeAddress(field->text())) {
        field->resignFirstResponder();
        reloadData();
        return true;
    }
    // A refused address keeps the focus, and the field goes back to the text choice_ supplies.
    showAlert(QStringLiteral("Invalid IP Address"));
    field->setText(choice_.addressFieldText());
    return false;
}
