#pragma once

#include "platform/uikit/ViewController.h"
#include "show/KVDMXChannel.h"

class InputDetailViewController;
class InputHistoryView;
class Label;
class TurnedLabel;

// The detail of one input channel: its number and value, a level bar and the history graph,
// with arrows to the neighbouring channels.
class InputItemViewSubController : public ViewController {
    Q_OBJECT
public:
    explicit InputItemViewSubController(QObject* parent = nullptr);

    InputDetailViewController* delegate() const { return delegate_; }
    void setDelegate(InputDetailViewController* delegate) { delegate_ = delegate; }
    const std::shared_ptr<KVDMXChannel>& representedItem() const { return representedItem_; }
    void setRepresentedItem(const std::shared_ptr<KVDMXChannel>& channel);

    // Reads the channel's value again and adds it to the history.
    void updateData();
    // Restarts the history.
    void clear();

    Label* channelLabel();
    Label* powerLabel();
    InputHistoryView* inputHistoryView();
    TurnedLabel* valueCaption() const { return valueCaption_; }

    void viewWillAppear(bool animated) override;

protected:
    void loadView() override;

private:
    void addGraphDescriptionLabels(View* root);
    void setLevel(int value);

    std::shared_ptr<KVDMXChannel> representedItem_;
    InputDetailViewController* delegate_ = nullptr;
    View* levelBar_ = nullptr;
    Label* powerLabel_ = nullptr;
    Label* channelLabel_ = nullptr;
    InputHistoryView* inputHistoryView_ = nullptr;
    TurnedLabel* valueCaption_ = nullptr;
};
