#include "TestHome.h"

#include <QApplication>

#include <gtest/gtest.h>

// The sanitizers read their options before main runs; these are the defaults every test
// program starts with (a variable in the environment still adds to them).
extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0";
}

extern "C" const char* __lsan_default_options()
{
    return "suppressions=" OSTRELLA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

// Every test program runs with a QApplication on the offscreen platform, its data root in a
// fresh temporary folder and its bundle in the source tree's resources.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    qputenv("OSTRELLA_HOME", TestHome::path().toUtf8());
    // Secrets stay in the test folder, never in the desktop's keyring.
    qputenv("OSTRELLA_PASSWORD_STORE", "file");
    // Nor do they listen to a sound card.
    qputenv("OSTRELLA_AUDIO_INPUT", "off");
    if (qgetenv("OSTRELLA_BUNDLE").isEmpty())
        qputenv("OSTRELLA_BUNDLE", OSTRELLA_SOURCE_RESOURCES);
    if (qgetenv("OSTRELLA_INTERFACE").isEmpty())
        qputenv("OSTRELLA_INTERFACE", "lo");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
