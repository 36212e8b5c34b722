#include "core/OstrellaAppDelegate.h"

// Handlers of project files and the clipboard. An empty body is work still to come: it gets
// its behaviour here when project files and the clipboard are built.

void OstrellaAppDelegate::loadItemsFromFile(const Notification&) {}
void OstrellaAppDelegate::saveItemsToFile(const Notification&) {}
void OstrellaAppDelegate::addNewCuesFromPastedStack(const Notification&) {}
void OstrellaAppDelegate::addNewCueFromPastedCue(const Notification&) {}
