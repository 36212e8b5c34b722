#pragma once

#include <QString>

#include <functional>

// The view of an open MIDI learn panel: what is learned, the message stored or received, the
// header that blinks while the panel waits, and OK (or Next), Clear and Cancel.
class MIDILearnPanelScreen {
public:
    virtual ~MIDILearnPanelScreen() = default;

    // The value label shows the message just received; the header stops blinking and shows
    // that the message was taken.
    virtual void showLearnedMessage(const QString& text) = 0;
    // The header stops blinking.
    virtual void stopBlinking() = 0;

    virtual void setUserMessage(const QString& text) = 0;
    virtual void setValueText(const QString& text) = 0;
    // The small colour chip of the control kind.
    virtual void setParameterIcon(const QString& image) = 0;
    virtual void setHeaderImage(const QString& image) = 0;
    virtual void startBlinking() = 0;
    // "Next" while more steps follow, "OK" on the last.
    virtual void setOKTitle(const QString& title) = 0;
    // Replaces whatever the buttons did before.
    virtual void setActions(std::function<void()> ok, std::function<void()> clear, std::function<void()> cancel) = 0;
};
