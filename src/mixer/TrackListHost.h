#pragma once

#include <QString>

class QWidget;

// The parts of the main window the list of tracks and groups works with.
class TrackListHost {
public:
    virtual ~TrackListHost() = default;
    // The toolbar button the list opens from.
    virtual QWidget* listButton() const = 0;
    // Edit mode in and out for the mixer, the cue pages and the list, as the toolbar's Edit
    // and Done buttons set it.
    virtual void enterEditMode() = 0;
    virtual void endEditMode() = 0;
    // The group toolbar, shown while a group is open.
    virtual void setGroupTitle(const QString& title) = 0;
    virtual void slideGroupToolbar(bool in, double seconds) = 0;
    // The sheet of the list's add button.
    virtual void presentAddSheet() = 0;
};
