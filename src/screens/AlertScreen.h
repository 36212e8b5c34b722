#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// An alert the application controller raises: a title, a message and its buttons. The answer
// is the index of the tapped button: 0 for the cancel button, the other buttons after it in
// order (with no cancel button, the first other button is 0). The tag tells the alerts of one
// handler apart.
struct Alert {
    QString title;
    QString message;
    QString cancelButtonTitle;
    QStringList otherButtonTitles;
    int tag = 0;
    // Called once, on the main thread, after the alert was answered; may be empty.
    std::function<void(int buttonIndex)> answered;
};

// What the application controller needs of the screens to show an alert. present() returns
// at once; the answer comes later through the alert's callback.
class AlertScreen {
public:
    virtual ~AlertScreen() = default;
    virtual void present(Alert alert) = 0;
};
