#pragma once

#include <QNetworkRequest>

class HttpClient;

// The one shared HTTP client of the backend calls.
class Connection
{
public:
    static Connection& instance();
    HttpClient& req() { return *m_client; }

    // Runs before every request: JSON content type; towards the API host
    // exactly the bearer token and the language.
    static void requestInterceptor(QNetworkRequest& request);

private:
    Connection();
    HttpClient* m_client;
};
