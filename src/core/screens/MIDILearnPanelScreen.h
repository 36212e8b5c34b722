#pragma once

#include <QString>

// The view of an open MIDI learn panel.
class MIDILearnPanelScreen {
public:
    virtual ~MIDILearnPanelScreen() = default;

    // The value label shows the message just received; the header stops blinking and shows
    // that the message was taken.
    virtual void showLearnedMessage(const QString& text) = 0;
    // The header stops blinking.
    virtual void stopBlinking() = 0;
};
