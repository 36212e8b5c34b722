#include <QApplication>
#include <QWidget>

namespace {
constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Ostrella");

    QWidget window;
    window.setWindowTitle("Ostrella");
    window.resize(kWindowWidth, kWindowHeight);
    window.show();
    return app.exec();
}
