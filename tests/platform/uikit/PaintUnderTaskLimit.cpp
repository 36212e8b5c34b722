// A child of PaintingThreadsTest: starts the painting threads (unless told "--unprepared"),
// says "ready", and once the parent has capped its tasks and answered, checks that a thread
// start is refused without ending the process, then scales and paints large pictures. It
// prints "painted" when all of that has ended; painting that waits for a thread never does.
#include "platform/foundation/ThreadStart.h"
#include "platform/uikit/PaintingThreads.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (!(argc > 1 && std::strcmp(argv[1], "--unprepared") == 0))
        PaintingThreads::startUpFront();
    std::cout << "ready" << std::endl;
    std::string go;
    std::getline(std::cin, go);

    std::thread refused = ThreadStart::start("test", [] {});
    if (refused.joinable()) {
        refused.join();
        std::cout << "not limited" << std::endl;
        return 2;
    }
    QImage large(3000, 3000, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::darkCyan);
    const QImage scaled = large.scaled(1400, 1400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage converted = large.convertToFormat(QImage::Format_RGB888);
    QImage target(1600, 1600, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, 1600, 1600), large);
    painter.end();
    std::cout << (scaled.isNull() || converted.isNull() ? "empty" : "painted") << std::endl;
    return 0;
}
