#pragma once

#include "show/KVDMXChannel.h"
#include "platform/uikit/View.h"

// The input monitor's grid: 30 channel boxes (6 × 5) from the first channel shown, each
// with its number and value; touching a box announces that channel
// ("InputChannelSelectionChange").
class InputChannelGridView : public View {
    Q_OBJECT
public:
    static constexpr int kColumns = 6;
    static constexpr int kRows = 5;
    static const QString kSelectionNotification;

    explicit InputChannelGridView(const QRect& frame, QWidget* parent = nullptr);

    int startChannel() const { return startChannel_; }
    void setStartChannel(int channel);
    const std::shared_ptr<DMXChannelList>& content() const { return content_; }
    void setContent(const std::shared_ptr<DMXChannelList>& channels);
    // The box of the 0-based index on the page.
    QRect boxRect(int index) const;

    // The grid follows its own touches; a box is chosen where the finger lifts.
    void touchesBegan(const Touches&) override {}
    void touchesEnded(const Touches& touches) override;

protected:
    void draw(QPainter& painter) override;

private:
    int startChannel_ = 1;
    std::shared_ptr<DMXChannelList> content_;
};
