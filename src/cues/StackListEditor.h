#pragma once

#include "cues/CopiedRecord.h"
#include "show/QTXOstrellaCueStack.h"

#include <QString>

#include <memory>

// What the stack list does to the show's stacks, apart from drawing: naming and adding
// stacks, copy and paste, delete and move, and the current stack (the one stack playback
// runs on). It edits the controller's own list, on the main thread only; a playback thread
// plays a copy of the stacks, so it never reads a list being changed here. The changes of
// the current stack that playback must follow are posted as the controller expects them.
class StackListEditor {
public:
    static constexpr char kStackNameKey[] = "Stack";
    static constexpr char kCopyKey[] = "copy";
    static constexpr char kCuesKey[] = "Cues";

    explicit StackListEditor(StackList& stacks);

    StackList& stacks() const { return stacks_; }
    int stackCount() const { return int(stacks_.size()); }
    std::shared_ptr<QTXOstrellaCueStack> stackAt(int row) const;
    int rowOf(const std::shared_ptr<QTXOstrellaCueStack>& stack) const;

    int currentSelectedStackIndex() const { return currentSelectedStackIndex_; }
    void setCurrentSelectedStackIndex(int index) { currentSelectedStackIndex_ = index; }

    // "Stack n" for n = count + 1, with "-k" appended while the name is taken.
    QString nextStackName() const;
    bool checkForNameAvailability(const QString& name) const;
    // Appends a new empty stack with the next name; answers its row.
    int addStack();

    // The copied stack is the stack itself, so a paste takes its items as they are then; its
    // archive goes on the pasteboard as a "cuestack" for other programs.
    void setPasteboard(Pasteboard* pasteboard) { copiedStack_.setPasteboard(pasteboard); }
    void copyStack(const std::shared_ptr<QTXOstrellaCueStack>& stack) { copiedStack_.copy(stack); }
    const std::shared_ptr<QTXOstrellaCueStack>& copiedStack() const { return copiedStack_.record(); }
    void setCopiedStack(std::shared_ptr<QTXOstrellaCueStack> stack) { copiedStack_.set(std::move(stack)); }
    bool canPaste() const { return copiedStack_.canPaste(); }
    // Appends "<name> copy" with new items sharing the copied items' cues and holding their
    // times; answers its row, or -1 with nothing to paste.
    int pasteStack();

    // Removes a stack. A current index left past the end is pulled back to the last row, and
    // an emptied list makes row 0 current; both tell playback. Answers whether stacks remain.
    bool deleteStack(int row);
    // Moves a stack, keeping the current stack current; tells playback when its index moved.
    // Answers whether the current index changed (a drop onto its own place counts).
    bool moveStack(int from, int to);

    // The summed hold and fade times of the stack's items, in single precision.
    static float totalTime(const QTXOstrellaCueStack& stack);
    // "3 Cues"; empty text for the time of an empty stack.
    static QString countText(const QTXOstrellaCueStack& stack);
    static QString timeText(const QTXOstrellaCueStack& stack);

private:
    bool isRow(int row) const { return row >= 0 && row < stackCount(); }
    static void postListChange();
    static void postSelectionChange();

    StackList& stacks_;
    int currentSelectedStackIndex_ = 0;
    CopiedRecord<QTXOstrellaCueStack> copiedStack_{PasteboardType::CueStack};
};
