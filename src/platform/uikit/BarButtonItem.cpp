/*
 * Holds the description of one bar item, with a constructor for each kind: title, image, system
 * item or custom view. Changes to the title or the enabled flag are announced through changed(),
 * while tag and width are stored silently.
 */
#include "platform/uikit/BarButtonItem.h"

#include "platform/foundation/ButtonTitle.h"

BarButtonItem::BarButtonItem(const QString& title, Style style, QObject* parent)
    : QObject(parent)
    , title_(title)
    , style_(style)
{
}

BarButtonItem::BarButtonItem(const Image& image, Style style, QObject* parent)
    : QObject(parent)
    , image_(image)
    , style_(style)
{
}

BarButtonItem::BarButtonItem(SystemItem item, QObject* parent)
    : QObject(parent)
    , style_(item == SystemItem::Done ? Style::Done : Style::Bordered)
    , systemItem_(item)
{
}

BarButtonItem::BarButtonItem(QWidget* customView, QObject* parent)
    : QObject(parent)
    , customView_(customView)
{
}

void BarButtonItem::setTitle(const QString& title)
{
    title_ = title;
    emit changed();
}

// Emits changed() even when the value is the same as before, so a listener must not call this
// unconditionally from its own changed() handler.
void BarButtonItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    emit changed();
}

QString BarButtonItem::displayTitle() const
{
    switch (systemItem_) {
    case SystemItem::Done:
        return QStringLiteral("Done");
    case SystemItem::Cancel:
        return ButtonTitle::kCancel;
    case SystemItem::Edit:
        return QStringLiteral("Edit");
    case SystemItem::Save:
        return QStringLiteral("Save");
    case SystemItem::Add:
        return QStringLiteral("+");
    case SystemItem::Action:
        return QStringLiteral("Action");
    // These kinds have no fixed text and show title_, which stays empty for a space unless
    // setTitle() was called.
    case SystemItem::None:
    case SystemItem::FlexibleSpace:
    case SystemItem::FixedSpace:
        break;
    }
    return title_;
}
