/*
 * Edits the item list inside the shown stack in place, so nothing has to be written back. A change
 * of the list posts the image cache update and then the content change; a selection change, where
 * one is needed, follows. With no stack shown items() is null and itemCount() is 0, so isRow()
 * refuses every row, and a passed row check also means that items() can be dereferenced.
 */
#include "cues/StackItemEditor.h"

#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <algorithm>

StackItemList* StackItemEditor::items() const
{
    return playbackStack_ ? playbackStack_->cues().get() : nullptr;
}

int StackItemEditor::itemCount() const
{
    const StackItemList* list = items();
    return list ? int(list->size()) : 0;
}

std::shared_ptr<QTXOstrellaCueStackItem> StackItemEditor::itemAt(int row) const
{
    return isRow(row) ? (*items())[size_t(row)] : nullptr;
}

int StackItemEditor::rowOf(const std::shared_ptr<QTXOstrellaCueStackItem>& item) const
{
    const StackItemList* list = items();
    if (!list || !item)
        return -1;
    const auto found = std::find(list->begin(), list->end(), item);
    return found != list->end() ? int(found - list->begin()) : -1;
}

void StackItemEditor::selectRow(int row)
{
    selectedCueIndex_ = row;
    post(NotificationName::CueStackPlaybackSelectionIndexChange);
}

void StackItemEditor::cutItem(const std::shared_ptr<QTXOstrellaCueStackItem>& item)
{
    const int row = rowOf(item);
    if (!item)
        return;
    // Copied before the row is checked, so an item that has already left the list can still be
    // pasted.
    copyItem(item);
    // The selected item is remembered before the list shrinks, to compare with afterwards. In a
    // stack that is not current it stays null, which leaves the index alone.
    const auto selected = isCurrentPlayingStack_ ? itemAt(selectedCueIndex_) : nullptr;
    // With row 2 selected, cutting row 0 or row 2 makes the index 1, and cutting row 3 leaves it
    // at 2. Index 0 never goes below 0.
    if (selected && selectedCueIndex_ > 0 && row >= 0 && row <= selectedCueIndex_)
        --selectedCueIndex_;
    if (row < 0)
        return;
    items()->erase(items()->begin() + row);
    // Playback first follows the shortened list, then the moved selection.
    itemsChanged();
    // Cutting row 0 with row 2 selected leaves the same item selected, now at 1, so nothing is
    // posted. Cutting row 2 itself selects its neighbour, and playback is told.
    if (selected && isRow(selectedCueIndex_) && itemAt(selectedCueIndex_) != selected)
        post(NotificationName::CueStackPlaybackSelectionIndexChange);
}

bool StackItemEditor::pasteItem()
{
    const auto& copied = copiedStackItem_.record();
    if (!copied || !playbackStack_)
        return false;
    auto pasted = std::make_shared<QTXOstrellaCueStackItem>(QTXOstrellaCueStackItem::Unset{});
    pasted->setCue(copied->cue());
    pasted->setTransitionDurationIn(copied->transitionDurationIn());
    pasted->setCuePlaybackDuration(copied->cuePlaybackDuration());
    items()->push_back(pasted);
    itemsChanged();
    return true;
}

void StackItemEditor::appendItems(const std::vector<std::shared_ptr<QTXOstrellaCueStackItem>>& added)
{
    if (!items() || added.empty())
        return;
    items()->insert(items()->end(), added.begin(), added.end());
    itemsChanged();
}

void StackItemEditor::beginEditing()
{
    if (itemCount() > 0)
        post(NotificationName::StopCueStackPlayback);
    isEditing_ = true;
}

bool StackItemEditor::deleteItem(int row)
{
    if (!isRow(row))
        return itemCount() > 0;
    items()->erase(items()->begin() + row);
    itemsChanged();
    if (itemCount() == 0) {
        endEditing();
        selectedCueIndex_ = 0;
        return false;
    }
    // With five items and index 4, deleting one leaves rows 0 to 3, so the index becomes 3.
    if (selectedCueIndex_ > itemCount() - 1) {
        selectedCueIndex_ = itemCount() - 1;
        post(NotificationName::CueStackPlaybackSelectionIndexChange);
    }
    return true;
}

void StackItemEditor::moveItem(int from, int to)
{
    if (!isRow(from) || !isRow(to))
        return;
    // The target row counts after the removal: moving 0 to 2 in A B C D gives B C A D.
    auto item = (*items())[size_t(from)];
    items()->erase(items()->begin() + from);
    items()->insert(items()->begin() + to, std::move(item));
    itemsChanged();
}

void StackItemEditor::resetPosition()
{
    selectedCueIndex_ = 0;
    playbackStack_ = nullptr;
}

// Playback follows the new list, and the show has changes to save.
void StackItemEditor::itemsChanged()
{
    post(NotificationName::UpdateMultiStackImageCache);
    post(NotificationName::ShowContentDidChange);
}

void StackItemEditor::post(Topic<NoPayload> topic)
{
    NotificationCenter::defaultCenter().post(topic);
}
