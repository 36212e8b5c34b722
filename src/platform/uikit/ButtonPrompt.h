#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

// The one a prompt answers. A prompt can outlive it, when its screen closes while the prompt
// still stands; the prompt then answers nobody.
class PromptDelegate {
public:
    PromptDelegate() = default;
    // A copy is another delegate, with a life of its own.
    PromptDelegate(const PromptDelegate&) {}
    PromptDelegate& operator=(const PromptDelegate&) { return *this; }
    virtual ~PromptDelegate() = default;

    std::weak_ptr<const bool> lifetime() const { return alive_; }

private:
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

// A prompt's delegate while it lives, null after.
template <class Delegate> class PromptDelegateRef {
public:
    PromptDelegateRef& operator=(Delegate* delegate)
    {
        delegate_ = delegate;
        alive_ = delegate ? delegate->lifetime() : std::weak_ptr<const bool>();
        return *this;
    }
    Delegate* get() const { return alive_.expired() ? nullptr : delegate_; }

private:
    Delegate* delegate_ = nullptr;
    std::weak_ptr<const bool> alive_;
};

// What alerts and action sheets share: numbered buttons, a tag, and the answer flow — a
// tapped button is reported as clicked and then as dismissed; a dismissal from code is
// reported as dismissed only. The prompt stays alive through its own callbacks.
class ButtonPrompt : public std::enable_shared_from_this<ButtonPrompt> {
public:
    virtual ~ButtonPrompt() = default;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int addButtonWithTitle(const QString& title);
    int numberOfButtons() const { return int(buttons_.size()); }
    QString buttonTitleAtIndex(int index) const { return buttons_.value(index); }
    int cancelButtonIndex() const { return cancelIndex_; }
    // A button shown but not offered, with the reason it is not (shown under it); taps on it
    // answer nothing.
    void setButtonDisabled(int index, const QString& reason) { disabledReasons_.insert(index, reason); }
    bool isButtonEnabled(int index) const { return !disabledReasons_.contains(index); }
    QString disabledReasonAtIndex(int index) const { return disabledReasons_.value(index); }

    bool isVisible() const { return visible_; }
    void dismissWithClickedButtonIndex(int buttonIndex, bool animated);
    // For presenters: the user tapped this button.
    void buttonTapped(int buttonIndex);

protected:
    // Returns false when already showing.
    bool beginShowing();
    void setCancelButtonIndex(int index) { cancelIndex_ = index; }

private:
    virtual void reportClicked(int buttonIndex) = 0;
    virtual void reportDismissed(int buttonIndex) = 0;
    virtual void removeFromScreen() = 0;
    void closed(int buttonIndex);

    QStringList buttons_;
    QHash<int, QString> disabledReasons_;
    int cancelIndex_ = -1;
    int tag_ = 0;
    bool visible_ = false;
};
