#include "TestHome.h"

#include <QApplication>
#include <gtest/gtest.h>

// Every test program runs with a QApplication on the offscreen platform, its data root in a
// fresh temporary folder and its bundle in the source tree's resources.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("OSTRELLA_HOME", TestHome::path().toUtf8());
    // Secrets stay in the test folder, never in the desktop's keyring.
    qputenv("OSTRELLA_PASSWORD_STORE", "file");
    if (qgetenv("OSTRELLA_BUNDLE").isEmpty())
        qputenv("OSTRELLA_BUNDLE", OSTRELLA_SOURCE_RESOURCES);
    if (qgetenv("OSTRELLA_INTERFACE").isEmpty())
        qputenv("OSTRELLA_INTERFACE", "lo");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
