#pragma once

#include "platform/uikit/Image.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// An item of a navigation bar or toolbar: a titled or pictured button, one of the system
// items, or a view of the caller's own. Tapping it emits triggered().
class BarButtonItem : public QObject {
    Q_OBJECT
public:
    enum class Style { Plain, Bordered, Done };
    enum class SystemItem { None, Done, Cancel, Edit, Save, Add, Action, FlexibleSpace, FixedSpace };

    explicit BarButtonItem(const QString& title, Style style = Style::Bordered, QObject* parent = nullptr);
    explicit BarButtonItem(const Image& image, Style style = Style::Bordered, QObject* parent = nullptr);
    explicit BarButtonItem(SystemItem item, QObject* parent = nullptr);
    explicit BarButtonItem(QWidget* customView, QObject* parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    Image image() const { return image_; }
    Style style() const { return style_; }
    SystemItem systemItem() const { return systemItem_; }
    QWidget* customView() const { return customView_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    double width() const { return width_; }
    void setWidth(double width) { width_ = width; }

    // The text a system item shows ("+" for Add).
    QString displayTitle() const;

    void trigger() { emit triggered(); }

signals:
    void triggered();
    void changed();

private:
    QString title_;
    Image image_;
    Style style_ = Style::Bordered;
    SystemItem systemItem_ = SystemItem::None;
    QPointer<QWidget> customView_;
    bool enabled_ = true;
    int tag_ = 0;
    double width_ = 0.0;
};
