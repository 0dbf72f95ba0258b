/*
 * Helpers for picture files. pickImage runs the platform picker and passes its file to
 * compressFile, which reads the image, orients it, converts it to sRGB, scales it down and writes
 * a copy beside the original. downloadImage fetches an image over HTTP(S) with the plain client,
 * and saveImageFromUrl and fileFromImageUrl write that body into a folder under a checked bare
 * name. Failures come back as std::nullopt, and writes go through QSaveFile, so a failed write
 * leaves no partial file.
 */
#include "components/imageUtils.h"

#include "components/dialogs.h"
#include "core/httpClient.h"
#include "core/myHttpOverrides.h"

#include <QColorSpace>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

constexpr QSize compressedBound(1920, 1080);
constexpr int compressedQuality = 5;

// The writer's format by the file name's own suffix; empty for any other file.
QByteArray compressionFormat(const QFileInfo& file)
{
    const QString suffix = file.suffix().toLower();
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "jpeg";
    if (suffix == u"png")
        return "png";
    return {};
}

QString compressionTarget(const QFileInfo& file)
{
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // compressFile has already refused names without a jpg, jpeg or png suffix, so a dot is
    // present: "photo.JPG" becomes "photo_out.JPG" in the same folder.
    return file.absoluteDir().filePath(name.left(dot) + QStringLiteral("_out") + name.mid(dot));
}

// The pixels alone, upright and in sRGB, fitted into the largest size.
QImage compressionPixels(const QString& path, bool keepAlpha)
{
    QImageReader reader(path);
    // Applies the orientation stored in the image metadata, so camera pictures come out upright.
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace::SRgb)
        image.convertToColorSpace(QColorSpace::SRgb);
    // Down by the smaller of the two factors, so the short side meets its bound.
    const double factor = std::min(image.width() / double(compressedBound.width()), image.height() / double(compressedBound.height()));
    if (factor > 1)
        image = image.scaled(qRound(image.width() / factor), qRound(image.height() / factor), Qt::IgnoreAspectRatio,
            Qt::SmoothTransformation);
    // PNG keeps its alpha channel; JPEG has none, so it gets an opaque 32-bit format.
    image.convertTo(keepAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // A copy over the bare bits drops text keys and the colour profile.
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), image.format()).copy();
}

bool writeCompressedImage(const QImage& image, const QString& path, const QByteArray& format)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, format);
    writer.setQuality(compressedQuality);
    // commit replaces the target only after the whole image was written; without it the temporary
    // file is discarded.
    return writer.write(image) && file.commit();
}

bool isBareFileName(const QString& name)
{
    // Rejects empty names, path separators, any ".." and NUL, so the file lands directly in the
    // given folder.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral(".."))
        && !name.contains(QChar(0));
}

bool isWebUrl(const QUrl& url)
{
    return url.isValid() && (url.scheme() == u"https" || url.scheme() == u"http");
}

bool writeDownloadedFile(const QString& path, const QByteArray& body)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

}

namespace Utils {

QCoro::Task<std::optional<QString>> pickImage(ImageSource source)
{
    const std::optional<QString> picked = co_await ImagePicker::instance().pick(source);
    if (!picked)
        co_return std::nullopt;
    co_return compressFile(*picked);
}

std::optional<QString> compressFile(const QString& file)
{
    const QFileInfo info(QFileInfo(file).absoluteFilePath());
    const QByteArray format = compressionFormat(info);
    if (format.isEmpty()) {
        showInfoDialog(QString(), QStringLiteral("jpg эсвэл png өргөтгөлтэй зураг сонгоно уу"));
        return std::nullopt;
    }
    const QImage image = compressionPixels(info.filePath(), format == "png");
    const QString target = compressionTarget(info);
    // An unreadable image or a failed write yields nothing, without a message.
    if (image.isNull() || !writeCompressedImage(image, target, format))
        return std::nullopt;
    return target;
}

std::optional<QString> setFileToBase64(const QString& file)
{
    QFile source(file);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromLatin1(source.readAll().toBase64());
}

QCoro::Task<std::optional<QByteArray>> downloadImage(std::optional<QString> url)
{
    const QUrl source(url.value_or(QString()));
    // The scheme check keeps file and other non-web URLs away from the HTTP client.
    if (!url || url->isEmpty() || !isWebUrl(source))
        co_return std::nullopt;
    const HttpReply reply = co_await MyHttpOverrides::plainClient().send("GET", source);
    const bool success = reply.failure == HttpReply::none && reply.status >= 200 && reply.status < 300;
    // A body that QImage cannot decode is refused, such as an HTML error page sent with status
    // 200.
    if (!success || QImage::fromData(reply.body).isNull())
        co_return std::nullopt;
    co_return reply.body;
}

QCoro::Task<std::optional<QString>> saveImageFromUrl(std::optional<QString> url, QString folder, QString name)
{
    // The name is checked before downloading, so a bad name costs no request.
    if (!isBareFileName(name))
        co_return std::nullopt;
    const std::optional<QByteArray> body = co_await downloadImage(std::move(url));
    // mkpath also creates missing parent folders, and it succeeds when the folder already exists.
    if (!body || !QDir().mkpath(folder))
        co_return std::nullopt;
    const QString path = QDir(folder).filePath(name);
    if (!writeDownloadedFile(path, *body))
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<std::optional<QString>> fileFromImageUrl(std::optional<QString> url, QString name)
{
    return saveImageFromUrl(std::move(url), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), std::move(name));
}

}
