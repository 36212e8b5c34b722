#pragma once

#include "platform/uikit/MainTimer.h"
#include "platform/uikit/ViewController.h"
#include "shell/GestureRecognizer.h"

#include <QPointer>

#include <memory>
#include <vector>

class GlowLabel;
class Image;
class ImageView;
class Label;

// The full-screen gesture pad: each gesture is posted as its notification for the controller
// to act on; the pad shows the last gesture's name as a glowing caption and the active cue's
// name, picture and position.
class FullScreenGestureViewController : public ViewController {
    Q_OBJECT
public:
    static constexpr QLatin1String kTitle{"Gesture Control"};
    // The caption starts fading this long after it was shown, and fades over kCaptionFade.
    static constexpr double kCaptionHold = 0.25;
    static constexpr double kCaptionFade = 0.2;
    static constexpr double kGlowAmount = 30.0;

    explicit FullScreenGestureViewController(QObject* parent = nullptr);
    ~FullScreenGestureViewController() override;

    // Shows the caption at once. Each caption starts its own fade timer; an earlier one is not
    // cancelled, so a quick second gesture fades when the first one's timer fires.
    void setGestureCommandName(const QString& name);
    void setCueName(const QString& name, const Image& picture, const QString& count);
    void fadeOutCommandLabel();

    GlowLabel* commandLabel();
    Label* cueNameLabel();
    Label* countLabel();
    ImageView* cueImageView();
    View* gestureSurface();

protected:
    void loadView() override;

private:
    static void post(GestureRecognizer::Gesture gesture);

    QPointer<GlowLabel> commandLabel_;
    QPointer<ImageView> cueImageView_;
    QPointer<Label> cueNameLabel_;
    QPointer<Label> countLabel_;
    QPointer<View> surface_;
    std::vector<std::unique_ptr<MainTimer>> fadeTimers_;
};
