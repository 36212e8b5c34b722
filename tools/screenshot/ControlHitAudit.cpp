#include "ControlHitAudit.h"

#include "platform/uikit/Button.h"
#include "platform/uikit/Control.h"
#include "platform/uikit/TableViewCell.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>

namespace {
// Below this a view takes no touches, as on the tablet.
constexpr double kInvisibleAlpha = 0.01;

bool isControl(const QWidget& widget)
{
    return qobject_cast<const Control*>(&widget) || qobject_cast<const TableViewCell*>(&widget)
        || qobject_cast<const QLineEdit*>(&widget) || qobject_cast<const QAbstractButton*>(&widget)
        || qobject_cast<const QAbstractSlider*>(&widget);
}

bool isEnabled(const QWidget& widget)
{
    const auto* control = qobject_cast<const Control*>(&widget);
    return widget.isEnabled() && (!control || control->isEnabled());
}

// Shown, opaque enough and open to touches, itself and every view above it up to the window.
bool isReachable(const QWidget& widget, const QWidget& window)
{
    if (!widget.isVisible())
        return false;
    for (const QWidget* view = &widget; view && view != &window; view = view->parentWidget()) {
        const auto* uikitView = qobject_cast<const View*>(view);
        if ((uikitView && uikitView->alpha() < kInvisibleAlpha)
            || view->testAttribute(Qt::WA_TransparentForMouseEvents))
            return false;
    }
    return true;
}

// Whether the point (window coordinates) is inside the widget and not clipped away by a parent.
bool isUnclipped(const QWidget& widget, const QWidget& window, QPoint centre)
{
    for (const QWidget* view = &widget; view; view = view->parentWidget()) {
        if (!view->rect().contains(view->mapFrom(&window, centre)))
            return false;
        if (view == &window)
            return true;
    }
    return false;
}

// The window's child that holds `widget`: the layer it was presented in.
const QWidget* layerOf(const QWidget* widget, const QWidget& window)
{
    while (widget && widget->parentWidget() != &window)
        widget = widget->parentWidget();
    return widget;
}

bool isPresentedAbove(const QWidget* layer, const QWidget* below, const QWidget& window)
{
    const QObjectList& layers = window.children();
    return layer && below && layer != below && layers.indexOf(layer) > layers.indexOf(below);
}

// The child of `ancestor` that holds `widget`.
const QWidget* branchOf(const QWidget* widget, const QWidget* ancestor)
{
    while (widget && widget->parentWidget() != ancestor)
        widget = widget->parentWidget();
    return widget;
}

// Whether a whole screen lies over the screen that holds the control (another mode's screen
// over the mixer), rather than a view over the control alone.
bool isOutOfSight(const QWidget* hit, const QWidget& control)
{
    const QWidget* shared = hit ? hit->parentWidget() : nullptr;
    while (shared && !shared->isAncestorOf(&control))
        shared = shared->parentWidget();
    const QWidget* over = branchOf(hit, shared);
    const QWidget* under = branchOf(&control, shared);
    return over && under && under != &control && over->geometry().contains(under->geometry());
}

QString describe(const QWidget& widget)
{
    QString description = ControlHitAudit::controlKey(widget);
    if (const auto* button = qobject_cast<const Button*>(&widget); button && !button->currentTitle().isEmpty())
        description += QStringLiteral(" '%1'").arg(button->currentTitle());
    return description;
}
} // namespace

QString ControlHitAudit::controlKey(const QWidget& control)
{
    const QWidget* parent = control.parentWidget();
    return QStringLiteral("%1/%2").arg(
        parent ? parent->metaObject()->className() : "", control.metaObject()->className());
}

std::vector<ControlHitAudit::CoveredControl> ControlHitAudit::coveredControls(QWidget& window)
{
    std::vector<CoveredControl> covered;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!isControl(*widget) || !isEnabled(*widget) || !isReachable(*widget, window))
            continue;
        const QPoint centre = widget->mapTo(&window, widget->rect().center());
        if (!isUnclipped(*widget, window, centre))
            continue;
        QWidget* hit = window.childAt(centre);
        if (hit == widget || widget->isAncestorOf(hit))
            continue;
        if (isPresentedAbove(layerOf(hit, window), layerOf(widget, window), window) || isOutOfSight(hit, *widget))
            continue;
        covered.push_back({describe(*widget), hit ? describe(*hit) : QStringLiteral("nothing"), centre});
    }
    return covered;
}
