#pragma once

class MIDILearnPanelScreen;
class QObject;

// Where the learn panels open: a pop-over at the touched control, or an action sheet over
// the lower part of the screen that asked. Each call makes a new panel and answers its view,
// which lives until the next panel is made; without a window there is none.
class MIDILearnPanelHost {
public:
    enum Arrow { ArrowUp = 1, ArrowDown = 2, ArrowLeft = 4, ArrowRight = 8 };
    // How the pop-over points at the control: across its middle and as tall as it, or at a
    // small square a quarter down (a cue pad, in the cue view).
    enum class Anchor { Control, CuePad };
    enum SheetButton { SheetCancel = 0, SheetSave = 2 };

    virtual ~MIDILearnPanelHost() = default;

    virtual bool isLearnPopoverVisible() const = 0;
    virtual MIDILearnPanelScreen* presentLearnPopover(QObject* control, Anchor anchor, int arrows) = 0;
    virtual MIDILearnPanelScreen* presentLearnSheet(QObject* requestingView, int panelHeight) = 0;
    // Closes the learn sheet, when one is open.
    virtual void dismissLearnSheet(int buttonIndex) = 0;
};
