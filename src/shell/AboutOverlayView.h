#pragma once

#include "platform/uikit/View.h"

#include <QLatin1String>

#include <functional>

class Button;
class ImageView;

// The about overlay: the window dimmed, the about picture a little above the middle with the
// version line on it. The first touch on the dimmed area or the picture closes it; a touch on
// the version line does not.
class AboutOverlayView : public View {
    Q_OBJECT
public:
    static constexpr QLatin1String kAboutImage{"about.png"};
    static constexpr QLatin1String kVersionFormat{"v %1 (%2)"};
    static constexpr QLatin1String kBuildNumber{"392"};
    static constexpr QSize kVersionSize{160, 30};

    AboutOverlayView(const QRect& frame, const QString& shortVersion, QWidget* parent = nullptr);

    ImageView* aboutImageView() const { return aboutImageView_; }
    Button* versionButton() const { return versionButton_; }
    // hideAboutView, for the first touch.
    void setDelegate(std::function<void()> hideAboutView) { hideAboutView_ = std::move(hideAboutView); }

    void touchesBegan(const Touches& touches) override;

private:
    ImageView* aboutImageView_ = nullptr;
    Button* versionButton_ = nullptr;
    std::function<void()> hideAboutView_;
};
