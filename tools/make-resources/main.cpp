#include "ResourceGenerator.h"

#include <QCoreApplication>
#include <QTextStream>

// make-resources SOURCE-FOLDER RESOURCES-FOLDER: regenerates the fixture library and the
// example projects from their JSON sources.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 3) {
        err << "usage: make-resources SOURCE-FOLDER RESOURCES-FOLDER\n";
        return 2;
    }
    QString error;
    if (!ResourceGenerator::generate(arguments[1], arguments[2], &error)) {
        err << "make-resources: " << error << "\n";
        return 1;
    }
    return 0;
}
