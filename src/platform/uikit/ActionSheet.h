#pragma once

#include "platform/uikit/ButtonPrompt.h"

#include <QRect>

class ActionSheet;
class QWidget;

class ActionSheetDelegate : public PromptDelegate {
public:
    virtual void actionSheetClickedButtonAtIndex(ActionSheet*, int /*buttonIndex*/) {}
    virtual void actionSheetDidDismissWithButtonIndex(ActionSheet*, int /*buttonIndex*/) {}
};

// A choice of actions shown beside what it concerns. Buttons are numbered in the order they
// are added: the destructive one first, then the others, the cancel button last. A tap
// outside the sheet answers with the cancel button's index (−1 without one) and reaches
// nothing under the sheet.
class ActionSheet : public ButtonPrompt {
public:
    enum class Style { Default, BlackTranslucent };

    static std::shared_ptr<ActionSheet> create(const QString& title, ActionSheetDelegate* delegate,
        const QString& cancelButtonTitle, const QString& destructiveButtonTitle,
        const QStringList& otherButtonTitles = {});

    QString title() const { return title_; }
    ActionSheetDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(ActionSheetDelegate* delegate) { delegate_ = delegate; }
    int destructiveButtonIndex() const { return destructiveIndex_; }
    Style style() const { return style_; }
    void setStyle(Style style) { style_ = style; }

    void showInView(QWidget* view);
    void showFromRect(const QRect& rect, QWidget* inView, bool animated);

private:
    ActionSheet() = default;
    void reportClicked(int buttonIndex) override;
    void reportDismissed(int buttonIndex) override;
    void removeFromScreen() override;

    QString title_;
    PromptDelegateRef<ActionSheetDelegate> delegate_;
    int destructiveIndex_ = -1;
    Style style_ = Style::Default;
};
