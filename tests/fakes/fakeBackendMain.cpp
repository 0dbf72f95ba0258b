#include "fakes/fakeBackend.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    FakeBackend api;
    if (!api.listenTls(8443))
        return 1;
    QTextStream(stdout) << "kelvaro-fake-backend: API on " << api.baseUrl() << Qt::endl;
    return app.exec();
}
