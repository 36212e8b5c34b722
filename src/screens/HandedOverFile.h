#pragma once

#include <QString>

// A file another application handed over, as the console stored it.
struct HandedOverFile {
    enum class Kind { Project, Fixture, Document };
    Kind kind;
    QString path;
};
