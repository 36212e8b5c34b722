/*
 * Edits the show's stack list through a reference and keeps the index of the current stack in step
 * with it. The content change is posted first and a selection change after it, so listeners hear
 * of the new list before the new index. Adding and pasting append at the end and leave the current
 * index alone.
 */
#include "cues/StackListEditor.h"

#include "cues/StackTimecode.h"
#include "platform/foundation/LocalizedStrings.h"
#include "platform/foundation/NotificationCenter.h"
#include "show/NotificationNames.h"

#include <algorithm>

// The list is not copied, so it must outlive the editor.
StackListEditor::StackListEditor(StackList& stacks)
    : stacks_(stacks)
{
}

std::shared_ptr<QTXOstrellaCueStack> StackListEditor::stackAt(int row) const
{
    return isRow(row) ? stacks_[size_t(row)] : nullptr;
}

int StackListEditor::rowOf(const std::shared_ptr<QTXOstrellaCueStack>& stack) const
{
    const auto found = std::find(stacks_.begin(), stacks_.end(), stack);
    // A null stack answers -1 even if the list holds a null entry.
    return stack && found != stacks_.end() ? int(found - stacks_.begin()) : -1;
}

QString StackListEditor::nextStackName() const
{
    // With three stacks the base is "Stack 4"; if an earlier stack still has that name, "Stack
    // 4-1" is tried next.
    const QString base = QString("%1 %2").arg(LocalizedStrings::localizedString(kStackNameKey)).arg(stackCount() + 1);
    // Ends: each pass steps past one taken name, and only as many names as stacks are taken.
    QString name = base;
    for (int suffix = 1; checkForNameAvailability(name); ++suffix)
        name = QString("%1-%2").arg(base).arg(suffix);
    return name;
}

bool StackListEditor::checkForNameAvailability(const QString& name) const
{
    // Answers true when the name is taken, and nextStackName loops for as long as it does.
    return std::any_of(
        stacks_.begin(), stacks_.end(), [&](const auto& stack) { return stack && stack->name() == name; });
}

int StackListEditor::addStack()
{
    auto stack = std::make_shared<QTXOstrellaCueStack>();
    stack->setName(nextStackName());
    stacks_.push_back(std::move(stack));
    postListChange();
    return stackCount() - 1;
}

int StackListEditor::pasteStack()
{
    const auto& copied = copiedStack_.record();
    if (!copied)
        return -1;
    auto pasted = std::make_shared<QTXOstrellaCueStack>();
    // Both texts go into a single arg call, so a marker such as "%1" inside the copied name is
    // kept as text and not filled in.
    pasted->setName(
        QString("%1 %2").arg(copied->name().value_or(QString()), LocalizedStrings::localizedString(kCopyKey)));
    for (const auto& item : *copied->cues()) {
        if (!item)
            continue;
        // Each item is a new object, so later changes of its times do not reach the copied stack.
        auto copy = std::make_shared<QTXOstrellaCueStackItem>(QTXOstrellaCueStackItem::Unset{});
        copy->setCue(item->cue());
        copy->setTransitionDurationIn(item->transitionDurationIn());
        copy->setCuePlaybackDuration(item->cuePlaybackDuration());
        pasted->cues()->push_back(std::move(copy));
    }
    stacks_.push_back(std::move(pasted));
    postListChange();
    return stackCount() - 1;
}

bool StackListEditor::deleteStack(int row)
{
    if (!isRow(row))
        return !stacks_.empty();
    stacks_.erase(stacks_.begin() + row);
    postListChange();
    if (stacks_.empty()) {
        currentSelectedStackIndex_ = 0;
        postSelectionChange();
        return false;
    }
    // With three stacks and row 2 current, deleting row 0 leaves two rows, and the index becomes
    // 1, which is still the same stack.
    if (currentSelectedStackIndex_ > stackCount() - 1) {
        // Playback is told too, so that its own index never points past the list.
        currentSelectedStackIndex_ = stackCount() - 1;
        postSelectionChange();
    }
    return true;
}

bool StackListEditor::moveStack(int from, int to)
{
    if (!isRow(from) || !isRow(to))
        return false;
    // The new index is worked out before the list changes. With row 2 of five current, moving 0 to
    // 3 gives 1, moving 3 to 0 gives 3, moving 2 to 0 gives 0, and moving 3 to 4 keeps 2.
    const int current = currentSelectedStackIndex_;
    int moved = current;
    if (current == from)
        moved = to;
    else if (from > current && to <= current)
        moved = std::min(current + 1, stackCount() - 1);
    else if (from < current && to >= current)
        moved = std::max(current - 1, 0);
    auto stack = stacks_[size_t(from)];
    stacks_.erase(stacks_.begin() + from);
    stacks_.insert(stacks_.begin() + to, std::move(stack));
    postListChange();
    if (moved == current && current != from)
        return false;
    currentSelectedStackIndex_ = moved;
    postSelectionChange();
    return true;
}

float StackListEditor::totalTime(const QTXOstrellaCueStack& stack)
{
    // Null items and unset times add nothing: holds of 5 and 2.5 with fades of 1 and 0.5 give 9
    // seconds.
    float total = 0.0f;
    for (const auto& item : *stack.cues()) {
        if (item)
            total += item->cuePlaybackDuration().value_or(0.0f) + item->transitionDurationIn().value_or(0.0f);
    }
    return total;
}

QString StackListEditor::countText(const QTXOstrellaCueStack& stack)
{
    return QString("%1 %2").arg(stack.cues()->size()).arg(LocalizedStrings::localizedString(kCuesKey));
}

QString StackListEditor::timeText(const QTXOstrellaCueStack& stack)
{
    return stack.cues()->empty() ? QString() : StackTimecode::fromTotalSeconds(totalTime(stack));
}

void StackListEditor::postListChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::ShowContentDidChange);
}

void StackListEditor::postSelectionChange()
{
    NotificationCenter::defaultCenter().post(NotificationName::PlayStackSelectionIndexChange);
}
