/*
 * Shows the bundled user manual, loading it only after the base class has built the view it
 * appears in.
 */
#include "files/UserManualViewController.h"

#include "platform/foundation/Folders.h"

UserManualViewController::UserManualViewController(QObject* parent)
    : DocumentViewController(parent)
{
}

QString UserManualViewController::manualPath()
{
    return Folders::bundlePath(kManualResource);
}

void UserManualViewController::loadView()
{
    DocumentViewController::loadView();
    loadDocumentPath(manualPath());
}
