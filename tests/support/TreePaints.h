#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <map>

// What every widget of a tree painted, in the coordinates of its root; a widget that joins the
// tree later counts too.
class TreePaints : public QObject {
public:
    explicit TreePaints(QWidget& root)
        : root_(root)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TreePaints() override { QCoreApplication::instance()->removeEventFilter(this); }

    void reset() { painted_.clear(); }
    // The first paints of a newly shown tree are over once a pass paints nothing; forgotten.
    void settle()
    {
        for (int pass = 0; pass < 10 && (pass == 0 || !all().isEmpty()); ++pass) {
            reset();
            QCoreApplication::processEvents();
        }
        reset();
    }
    QRegion all() const
    {
        QRegion region;
        for (const auto& [widget, painted] : painted_)
            region += painted;
        return region;
    }
    // Whether only children of `view` painted.
    bool onlyChildrenOf(const QWidget& view) const
    {
        return std::all_of(
            painted_.begin(), painted_.end(), [&](const auto& paint) { return paint.first->parentWidget() == &view; });
    }

    // Whether only these views and what lies inside them painted.
    bool onlyWithin(std::initializer_list<const QWidget*> views) const
    {
        return std::all_of(painted_.begin(), painted_.end(), [&](const auto& paint) {
            return std::any_of(views.begin(), views.end(),
                [&](const QWidget* view) { return paint.first == view || view->isAncestorOf(paint.first); });
        });
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(object);
        if (widget == &root_ || root_.isAncestorOf(widget))
            painted_[widget] += static_cast<QPaintEvent*>(event)->region().translated(widget->mapTo(&root_, QPoint()));
        return false;
    }

private:
    QWidget& root_;
    std::map<QWidget*, QRegion> painted_;
};
