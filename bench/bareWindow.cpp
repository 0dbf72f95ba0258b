// A bare window with one label, full screen: what the idle bench holds the
// app's modes against.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Сайн байна уу"));
    label.showFullScreen();
    return app.exec();
}
