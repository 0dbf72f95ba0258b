/*
 * Builds the TLS settings that verify peers against the default store plus the optional extra CA
 * file, and hands out one shared plain HttpClient.
 */
#include "core/myHttpOverrides.h"

#include "core/buildSettings.h"
#include "core/httpClient.h"

#include <QSslCertificate>

QSslConfiguration MyHttpOverrides::sslConfiguration()
{
    static QString loadedFile;
    static QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    const QString& extraCaFile = BuildSettings::instance().extraCaFile;
    // The cached configuration is rebuilt only when the extraCaFile setting differs from the file
    // loaded last time.
    if (extraCaFile != loadedFile) {
        configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!extraCaFile.isEmpty())
            configuration.addCaCertificates(extraCaFile, QSsl::Pem);
        loadedFile = extraCaFile;
    }
    return configuration;
}

HttpClient& MyHttpOverrides::plainClient()
{
    // Created on first use and never deleted, so the reference stays valid for the program's whole
    // run.
    static HttpClient* client = new HttpClient;
    return *client;
}
