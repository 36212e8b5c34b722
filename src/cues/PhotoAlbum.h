#pragma once

#include <QString>

#include <functional>

class QDateTime;
class QImage;
class QWidget;

// The desktop's pictures folder in the role of the photo album: pictures are chosen from it
// through the system's file dialog, and the camera's photos are kept in it.
class PhotoAlbum {
public:
    static QString folder();
    // The system's file dialog over the album, images only; it does not block, and `chosen`
    // gets the picked file's path once the operator picks one.
    static void choose(QWidget* parent, std::function<void(const QString&)> chosen);
    // Keeps a photo in the album under a new "%f.jpg" name; false when it cannot be written.
    static bool save(const QImage& photo, const QDateTime& now);
};
