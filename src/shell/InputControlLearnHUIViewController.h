#pragma once

#include "platform/uikit/Button.h"
#include "platform/uikit/ImageView.h"
#include "platform/uikit/Label.h"
#include "platform/uikit/MainTimer.h"
#include "platform/uikit/ViewController.h"
#include "screens/MIDILearnPanelScreen.h"

#include <QPointer>

// The learn panel: a header that blinks while it waits, what is being learned with its
// colour chip, the message stored or just received, and OK (or Next), Clear and Cancel. The
// controller fills it and wires its buttons.
class InputControlLearnHUIViewController : public ViewController, public MIDILearnPanelScreen {
    Q_OBJECT
public:
    static constexpr QSize kSize{310, 264};
    static constexpr double kBlinkSeconds = 0.54;
    static constexpr double kDimmedAlpha = 0.5;

    explicit InputControlLearnHUIViewController(
        int width = kSize.width(), int height = kSize.height(), QObject* parent = nullptr);

    Label* userMessageLabel() const { return userMessageLabel_; }
    Label* midiValueLabel() const { return midiValueLabel_; }
    ImageView* recHeaderView() const { return recHeaderView_; }
    ImageView* parameterIconView() const { return parameterIconView_; }
    Button* okButton() const { return okButton_; }
    Button* clearButton() const { return clearButton_; }
    Button* cancelButton() const { return cancelButton_; }
    QString headerImage() const { return headerImage_; }
    QString parameterIcon() const { return parameterIcon_; }
    bool isBlinking() const { return blink_.isActive(); }

    void showLearnedMessage(const QString& text) override;
    void stopBlinking() override;
    void setUserMessage(const QString& text) override;
    void setValueText(const QString& text) override;
    void setParameterIcon(const QString& image) override;
    void setHeaderImage(const QString& image) override;
    void startBlinking() override;
    void setOKTitle(const QString& title) override;
    void setActions(std::function<void()> ok, std::function<void()> clear, std::function<void()> cancel) override;
    // What Cancel does; also run when the panel goes without its own buttons.
    void cancel();

protected:
    void loadView() override;

private:
    Button* confirmButton(const QRect& frame, const QString& title);

    QSize size_;
    QPointer<ImageView> recHeaderView_;
    QPointer<ImageView> parameterIconView_;
    QPointer<Label> userMessageLabel_;
    QPointer<Label> midiValueLabel_;
    QPointer<Button> okButton_;
    QPointer<Button> clearButton_;
    QPointer<Button> cancelButton_;
    QString headerImage_;
    QString parameterIcon_;
    std::function<void()> ok_;
    std::function<void()> clear_;
    std::function<void()> cancel_;
    MainTimer blink_;
};
