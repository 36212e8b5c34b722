#pragma once

#include "platform/uikit/MainTimer.h"
#include "widgets/MessageBezelView.h"

#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QString>

class View;

// The short-lived 144-point bezels over the main window: the output-mode message ("Controls
// Active", "Stacks Active") centred in the root view, and the "No Wi-Fi" warning on the
// window. Each fades in, stays, fades out and is removed; a new mode bezel takes both mode
// bezels off at once, and a stage that finds its bezel gone or replaced does nothing, so
// only the newest stays.
class MessageBezels : public QObject {
    Q_OBJECT
public:
    static constexpr int kSize = 144;
    static constexpr double kFadeInSeconds = 0.5;
    static constexpr double kFadeOutSeconds = 1.0;
    static constexpr double kWiFiHoldSeconds = 3.0;
    static constexpr QLatin1String kControlsActive{"Controls Active"};
    static constexpr QLatin1String kStacksActive{"Stacks Active"};
    static constexpr QLatin1String kControlsIcon{"bezelicon_controls_off.png"};
    static constexpr QLatin1String kStacksIcon{"bezelicon_stacks_off.png"};
    static constexpr QPoint kWiFiOrigin{88, 168};

    MessageBezels(View* rootView, View* window, QObject* parent = nullptr);
    ~MessageBezels() override;

    // The bezel of output mode 0 or 1; any other mode only takes the mode bezels off.
    void displayOutputTypeChange(int mode);
    void showWiFiWarning(const QString& message, const QString& iconImageName);
    // Alpha 0 for the mixer-mode / Wi-Fi bezel while it shows.
    void hideMessageBezel();
    void removeMessageBezel();

    MessageBezelView* messageView() const { return messageView_; }
    MessageBezelView* stacksMessageView() const { return stacksMessageView_; }

private:
    MessageBezelView* makeBezel(View* parent, const QRect& frame, const QString& message, const QString& icon);
    void fadeOut(QPointer<MessageBezelView>& field, MessageBezelView* bezel);
    static void remove(QPointer<MessageBezelView>& field, MessageBezelView* bezel);

    View* rootView_;
    View* window_;
    QPointer<MessageBezelView> messageView_;
    QPointer<MessageBezelView> stacksMessageView_;
    MainTimer wifiHold_;
};
