#pragma once

#include "cues/CoverFlowMotion.h"
#include "cues/CoverFlowTileCache.h"
#include "platform/uikit/AlertView.h"
#include "platform/uikit/View.h"

#include <functional>

class Button;
class CoverFlowViewDelegate;
class Label;

// The cue pictures as a flowing row: the middle tile flat, its neighbours turned in
// perspective, all mirrored below. Dragged, flicked and tapped on the console; in TV style
// (the external screen) with larger labels and no corner button.
class CoverFlowView : public View, private AlertViewDelegate {
    Q_OBJECT
public:
    // Answers whether a typed passcode opens the lock.
    using PasscodeCheck = std::function<bool(const QString& entered)>;

    static constexpr int kTapSquare = 512;

    // With `passcodeCheck` set the corner button starts locked.
    explicit CoverFlowView(const QRect& frame, PasscodeCheck passcodeCheck = {}, QWidget* parent = nullptr);
    ~CoverFlowView() override;

    void setDelegate(CoverFlowViewDelegate* delegate) { delegate_ = delegate; }
    CoverFlowViewDelegate* delegate() const { return delegate_; }

    double offset() const { return motion_.offset(); }
    void setOffset(double offset) { motion_.setOffset(offset); }
    int selectedIndex() const { return motion_.selectedIndex(); }
    void setSelectedIndex(int index) { motion_.setSelectedIndex(index); }
    void setSelectedCueIndex(int index);
    void animateToIndex(int index, bool shouldSelect) { motion_.animateToIndex(index, shouldSelect); }
    void scrollWithOffset(float fraction, bool shouldSelect) { motion_.scrollWithOffset(fraction, shouldSelect); }
    bool isAnimating() const { return motion_.isAnimating(); }
    int middleIndex() const { return motion_.middleIndex(); }

    void reloadImageAtIndex(int index);
    void resetCache() { tiles_.clear(); }
    int cachedTiles() const { return tiles_.size(); }

    Label* textLabel() const { return textLabel_; }
    Label* boLabel() const { return boLabel_; }
    Button* cornerButton() const { return cornerButton_; }

    bool isTVStyle() const { return tvStyle_; }
    void setTVStyle(bool on);
    bool isUnlocked() const { return unlocked_; }
    bool isShowingPasscodePrompt() const { return showingAlert_; }
    // The lock face's action: leaves when unlocked, else asks for the passcode.
    void unlockCoverFlow();
    // The exit face's action.
    void close();

    void layoutSubviews() override;
    void draw(QPainter& painter) override;
    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    void alertViewDidDismissWithButtonIndex(AlertView* alert, int buttonIndex) override;
    CoverFlowMotion::Listener motionListener();
    int count() const;
    void reportIndex(int index);
    void touchAtIndex(int index);
    bool isInTapSquare(QPointF point) const;
    void showExitFace();
    void drawTile(QPainter& painter, const QImage& picture, const QImage& reflection, const QPolygonF& quad,
        const QPolygonF& mirrored) const;

    CoverFlowViewDelegate* delegate_ = nullptr;
    CoverFlowMotion motion_;
    CoverFlowTileCache tiles_;
    CoverFlowTileCache::Tile selectedFrame_;
    PasscodeCheck passcodeCheck_;
    Label* textLabel_ = nullptr;
    Label* boLabel_ = nullptr;
    Button* cornerButton_ = nullptr;
    bool tvStyle_ = false;
    bool unlocked_ = true;
    bool showingAlert_ = false;
};
