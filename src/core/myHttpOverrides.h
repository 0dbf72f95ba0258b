#pragma once

#include <QSslConfiguration>

class HttpClient;

// Makes the program's HTTP clients: certificates are verified against the
// system store plus the build's extra CA file, never switched off.
class MyHttpOverrides
{
public:
    static QSslConfiguration sslConfiguration();
    // The plain client for form posts, the local service and downloads.
    static HttpClient& plainClient();
};
