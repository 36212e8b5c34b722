#include "ResourceGenerator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTextStream>

// make-resources SOURCE-FOLDER RESOURCES-FOLDER: regenerates the fixture library and the
// example projects from their JSON sources.
int main(int argc, char** argv)
{
    // The records read settings; they come from a folder of the generator's own, never the
    // user's.
    QTemporaryDir home;
    qputenv("OSTRELLA_HOME", home.path().toUtf8());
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
