/*
 * Sets up the shared chooser for models; the final `true` gives a refused delete its "Cancel"
 * button.
 */
#include "patch/ModelsViewSubController.h"

#include "platform/foundation/LocalizedStrings.h"

ModelsViewSubController::ModelsViewSubController()
    : FixtureNameChooserViewController(FixtureNameChoices::models(),
        {LocalizedStrings::localizedString(QStringLiteral("Models")), QStringLiteral("ModelsViewCell"),
            QStringLiteral("This is not a user-controlled model"), true})
{
}
