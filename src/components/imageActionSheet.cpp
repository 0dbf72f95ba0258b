/*
 * Builds a bottom sheet of two stacked actions, camera and gallery, and shows a fresh one from
 * open, awaiting its route result. Each action closes the sheet's route with its source string, so
 * the awaited value is "camera" or "gallery". When there is no navigator, open returns nothing
 * without showing anything.
 */
#include "components/imageActionSheet.h"

#include "components/cupertinoAction.h"
#include "components/navigator.h"
#include "localizations/lang.h"

#include <QVBoxLayout>

ImageActionSheet::ImageActionSheet(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 16);
    column->setSpacing(1);
    // Returns one close handler per source; the inner lambda copies source, so each action keeps
    // its own string.
    auto choose = [this](const QString& source) {
        return [this, source] {
            if (Navigator* navigator = Utils::navigatorKey())
                navigator->closeRouteOf(this, source);
        };
    };
    auto* camera = new CupertinoAction(Icons::camera, choose(QStringLiteral("camera")), Lang::get(QStringLiteral("take_picture")));
    camera->setObjectName(QStringLiteral("take_picture"));
    camera->setCorners(Corners::top(14));
    auto* gallery = new CupertinoAction(Icons::gallery, choose(QStringLiteral("gallery")), Lang::get(QStringLiteral("choose_picture")));
    gallery->setObjectName(QStringLiteral("choose_picture"));
    gallery->setCorners(Corners::bottom(14));
    column->addWidget(camera);
    column->addWidget(gallery);
}

QCoro::Task<std::optional<QString>> ImageActionSheet::open()
{
    Navigator* navigator = Utils::navigatorKey();
    if (!navigator)
        co_return std::nullopt;
    co_return co_await navigator->showBottomSheet(new ImageActionSheet, Navigator::SheetOptions {});
}
