/*
 * Sets up the shared chooser for manufacturers; the refusal text is passed untranslated because
 * `deleteRow()` localizes it when shown.
 */
#include "patch/ManufacturersViewSubController.h"

#include "platform/foundation/LocalizedStrings.h"

ManufacturersViewSubController::ManufacturersViewSubController()
    : FixtureNameChooserViewController(FixtureNameChoices::manufacturers(),
        {LocalizedStrings::localizedString(QStringLiteral("Manufacturers")), QStringLiteral("ManufacturersViewCell"),
            QStringLiteral("This is not a user-controlled manufacturer"), false})
{
}
