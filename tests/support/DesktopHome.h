#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A desktop home of the test's own while it lives: HOME and XDG_CONFIG_HOME point into a fresh
// folder, so the desktop's pictures folder is `pictures()` and never the user's. The old values
// come back afterwards.
class DesktopHome {
public:
    DesktopHome()
        : oldHome_(qgetenv("HOME"))
        , oldConfig_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", folder_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (folder_.path() + QStringLiteral("/config")).toUtf8());
    }
    ~DesktopHome()
    {
        restore("HOME", oldHome_);
        restore("XDG_CONFIG_HOME", oldConfig_);
    }
    DesktopHome(const DesktopHome&) = delete;
    DesktopHome& operator=(const DesktopHome&) = delete;

    QString pictures() const { return folder_.path() + QStringLiteral("/Pictures"); }

private:
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    QTemporaryDir folder_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
};
