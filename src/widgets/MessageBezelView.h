#pragma once

#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The transient square bezel (144 × 144) with an optional icon at the bottom and one line of
// text at the top; its owners fade it in and out.
class MessageBezelView : public View {
    Q_OBJECT
public:
    explicit MessageBezelView(const QRect& frame, QWidget* parent = nullptr);

    QString messageString() const { return messageString_; }
    void setMessageString(const QString& message);
    Image icon() const { return icon_; }
    void setIcon(const Image& icon);

protected:
    void draw(QPainter& painter) override;

private:
    Image bg_;
    Image icon_;
    QString messageString_;
};
