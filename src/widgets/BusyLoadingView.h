#pragma once

#include "platform/uikit/ActivityIndicatorView.h"
#include "platform/uikit/Image.h"
#include "platform/uikit/View.h"

// The square busy overlay (96 × 96): a dark window with a spinner and one line of text,
// "Loading" unless the owner sets another. Owners start and stop the spinner.
class BusyLoadingView : public View {
    Q_OBJECT
public:
    static const QString loadingText;

    explicit BusyLoadingView(const QRect& frame, QWidget* parent = nullptr);

    ActivityIndicatorView* activityView() const { return activityView_; }
    QString messageString() const { return messageString_; }
    void setMessageString(const QString& message);

protected:
    void draw(QPainter& painter) override;

private:
    Image bg_;
    ActivityIndicatorView* activityView_;
    QString messageString_;
};
