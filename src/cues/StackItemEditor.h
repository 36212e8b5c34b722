#pragma once

#include "cues/CopiedRecord.h"
#include "platform/foundation/Topic.h"
#include "show/QTXOstrellaCueStack.h"

#include <memory>
#include <vector>

// What the stack's cue list does to the items of the stack it shows, apart from drawing:
// selection by tap, copy, cut and paste, delete and reorder in edit mode, and appending cues.
// It edits the show's own item list on the main thread only; a playback thread plays a copy
// made when it started, and the edits post what the controller needs to bring playback in
// line with the list (the selection change, and "UpdateMultiStackImageCache" after every
// change of the items).
class StackItemEditor {
public:
    std::shared_ptr<QTXOstrellaCueStack> playbackStack() const { return playbackStack_; }
    void setPlaybackStack(std::shared_ptr<QTXOstrellaCueStack> stack) { playbackStack_ = std::move(stack); }
    int itemCount() const;
    std::shared_ptr<QTXOstrellaCueStackItem> itemAt(int row) const;
    int rowOf(const std::shared_ptr<QTXOstrellaCueStackItem>& item) const;
    bool isRow(int row) const { return row >= 0 && row < itemCount(); }

    int selectedCueIndex() const { return selectedCueIndex_; }
    void setSelectedCueIndex(int index) { selectedCueIndex_ = index; }
    bool isCurrentPlayingStack() const { return isCurrentPlayingStack_; }
    void setIsCurrentPlayingStack(bool current) { isCurrentPlayingStack_ = current; }
    bool isEditing() const { return isEditing_; }

    // A tap: the row becomes the selected item, and playback goes there.
    void selectRow(int row);

    // The copied item is the item itself; pasting makes a new item of its cue and times. Its
    // archive goes on the pasteboard as a "cuestackitem" for other programs.
    void setPasteboard(Pasteboard* pasteboard) { copiedStackItem_.setPasteboard(pasteboard); }
    void copyItem(const std::shared_ptr<QTXOstrellaCueStackItem>& item) { copiedStackItem_.copy(item); }
    const std::shared_ptr<QTXOstrellaCueStackItem>& copiedStackItem() const { return copiedStackItem_.record(); }
    void setCopiedStackItem(std::shared_ptr<QTXOstrellaCueStackItem> item) { copiedStackItem_.set(std::move(item)); }
    bool hasSomethingToPaste() const { return copiedStackItem_.canPaste(); }
    bool canPaste() const { return hasSomethingToPaste() && playbackStack_; }
    // Copies and removes the item; in the current stack the selection keeps its item, or
    // moves to the neighbour when the selected item itself goes.
    void cutItem(const std::shared_ptr<QTXOstrellaCueStackItem>& item);
    // Appends a new item sharing the copied item's cue, with its times; false with nothing
    // to paste or no stack shown. An item from another project or console brings its cue into
    // the show's cue list.
    bool pasteItem();
    // Appends items (cues added from the select-cues list or recorded for the stack).
    void appendItems(const std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>& items);

    // Entering edit mode stops playback (when there is something to stop).
    void beginEditing();
    void endEditing() { isEditing_ = false; }
    // Removes the item in edit mode; the selection is pulled back into range. An emptied
    // stack ends edit mode. Answers whether items remain.
    bool deleteItem(int row);
    // Reorders in edit mode; the selected index stays as it is.
    void moveItem(int from, int to);

    // The pane shows no stack and forgets its place.
    void resetPosition();

private:
    StackItemList* items() const;
    static void itemsChanged();
    static void post(Topic<NoPayload> topic);

    std::shared_ptr<QTXOstrellaCueStack> playbackStack_;
    int selectedCueIndex_ = 0;
    bool isCurrentPlayingStack_ = false;
    bool isEditing_ = false;
    CopiedRecord<QTXOstrellaCueStackItem> copiedStackItem_{PasteboardType::CueStackItem};
};
