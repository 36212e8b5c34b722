/*
 * Stores and fetches typed bytes through Qt's clipboard; setData() replaces the whole content, so
 * types set earlier are gone.
 */
#include "app/SystemPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void SystemPasteboard::setData(const QString& type, const QByteArray& data)
{
    auto* content = new QMimeData;
    content->setData(type, data);
    // The clipboard takes ownership of content, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(content);
}

std::optional<QByteArray> SystemPasteboard::data(const QString& type) const
{
    const QMimeData* content = QGuiApplication::clipboard()->mimeData();
    if (!content || !content->hasFormat(type))
        return std::nullopt;
    return content->data(type);
}
