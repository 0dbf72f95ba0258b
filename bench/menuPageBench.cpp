// The menu page offscreen at 1280 x 800 with 200, 2000 and 20000 products in
// one group, each with a picture served over loopback HTTP and kept in the
// image cache as the kiosk does: one tap on a tile in view (a piece into the
// cart) with its frame, and the scroll steps with their frames (wheel steps
// from the top and from three quarters down), each against a plain repaint
// of the page as it then shows, into an image, and against the bare parse of
// the reply of a 2000-product menu at every size, timed in turns. Bounds: at
// 2000 products the tap and the median step against those baselines of the
// same run, and neither the tap nor the longest step growing faster than the
// menu.
#include "inTurns.h"

#include "core/appValues.h"
#include "core/buildSettings.h"
#include "core/imageCache.h"
#include "core/jsonText.h"
#include "core/myResult.h"
#include "components/myIconButton.h"
#include "components/refreshFrame.h"
#include "fakes/demoMenu.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "widgets/menu/menuItemGridTile.h"
#include "widgets/menu/restaurantMenuWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLayout>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int sizes[] = { 200, 2000, 20000 };
constexpr int boundProducts = 2000;
constexpr double frameMs = 16.0;
// The tap and the median step may cost this many plain repaints (the
// longest step, printed, is the load's as much as the page's), and this
// many bare parses of the reply of a menu of boundProducts.
constexpr double tapBound = 3.0;
constexpr double stepBound = 4.0;
constexpr double tapParseBound = 0.6;
constexpr double stepParseBound = 0.75;
constexpr int tapRounds = 21;
constexpr int stepsPerStretch = 120;
constexpr QSize screen(1280, 800);

// Answers every GET with one of a few product pictures.
class PictureServer : public QTcpServer
{
public:
    PictureServer()
    {
        for (int n = 0; n < 16; ++n)
            m_pictures.append(DemoMenu::picture(n));
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { answer(socket); });
        });
        listen(QHostAddress::LocalHost);
    }

    QString base() const { return QStringLiteral("http://127.0.0.1:%1/picture/").arg(serverPort()); }

private:
    void answer(QTcpSocket* socket)
    {
        const QByteArray request = socket->readAll();
        const QList<QByteArray> words = request.left(request.indexOf('\n')).split(' ');
        const int n = words.size() > 1 ? words.at(1).mid(words.at(1).lastIndexOf('/') + 1).toInt() : 0;
        const QByteArray& body = m_pictures.at(n % m_pictures.size());
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n");
        socket->write(body);
    }

    QList<QByteArray> m_pictures;
};

// What the event loop has for the page, its frame among it: the window's
// repaint paints what changed and flushes it (a scroll blits the rest).
void frame(QWidget& page)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    page.layout()->activate();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void tap(QWidget* tile)
{
    const QPointF at = QRectF(tile->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, tile->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, tile->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tile, &release);
}

// The page painted whole into an image of its size.
void plainRepaint(QWidget& page)
{
    QImage image(page.size(), QImage::Format_ARGB32_Premultiplied);
    page.render(&image);
}

void step(QWidget& page, QWidget* viewport)
{
    const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
    frame(page);
}

struct Figures
{
    TimedFigure tap;
    TimedFigure medianStep;
    double longestStepMs = 0;
};

Figures measure(int products, const QString& pictureBase, const QByteArray& boundReply)
{
    DataProvider& provider = DataProvider::instance();
    provider.initSale();
    auto page = std::make_unique<RestaurantMenuWidget>(Branch(), QStringLiteral("Ресторан меню"));
    page->resize(screen);
    // The page's own first load finds no backend; the menu comes after it.
    bool loaded = false;
    const QMetaObject::Connection once = QObject::connect(&provider, &DataProvider::changed, [&loaded] { loaded = true; });
    page->show();
    QElapsedTimer waited;
    waited.start();
    while (!loaded && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(once);
    provider.restaurantMenu
        = *MyResult::fromJson(*JsonText::parse(DemoMenu::reply({ .products = products, .groups = 1, .pictureBase = pictureBase })))
               ->dataToRestaurantMenu();
    Q_EMIT provider.changed();
    frame(*page);
    QScrollArea* area = page->refreshFrame()->scrollArea();
    QWidget* viewport = area->viewport();
    const QRect view(QPoint(), viewport->size());
    QList<MenuItemGridTile*> inView;
    for (MenuItemGridTile* tile : page->itemTiles())
        if (view.contains(QRect(tile->mapTo(viewport, QPoint()), tile->size())))
            inView.append(tile);
    // The first piece brings the bar in; the taps after it are what a user repeats.
    tap(inView.first());
    for (int i = 0; i < 20; ++i)
        frame(*page);
    const InTurns::Side repaint = [&](int) { plainRepaint(*page); };
    const InTurns::Side parse = [&](int) { InTurns::bareParse(boundReply); };
    InTurns taps({ [&](int round) {
                      tap(inView.at(round % inView.size()));
                      frame(*page);
                  },
        repaint, parse });
    taps.rounds(tapRounds);

    QScrollBar* bar = area->verticalScrollBar();
    InTurns steps({ [&](int) { step(*page, viewport); }, repaint, parse });
    const auto stretch = [&] {
        for (int s = 0; s < stepsPerStretch && bar->value() < bar->maximum(); ++s)
            steps.round();
    };
    stretch();
    bar->setValue(bar->maximum() * 3 / 4);
    frame(*page);
    stretch();
    const Figures figures { .tap = { taps.medianMs(0), taps.medianMs(1), taps.medianMs(2) },
        .medianStep = { steps.medianMs(0), steps.medianMs(1), steps.medianMs(2) }, .longestStepMs = steps.longestMs(0) };
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return figures;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    if (std::optional<TranslationTables> tables = QCoro::waitFor(initializeI18n()))
        Lang::instance().setTables(std::move(*tables));
    QTemporaryDir pictures;
    ImageCache::setFolder(pictures.path());
    PictureServer server;
    Utils::orderType = OrderType::restaurant;
    BuildSettings::instance().apiHost = QStringLiteral("127.0.0.1:9");
    const QByteArray boundReply = DemoMenu::reply({ .products = boundProducts, .groups = 1, .pictureBase = server.base() });
    bool within = true;
    std::vector<std::pair<int, Figures>> all;
    for (const int products : sizes) {
        const Figures f = measure(products, server.base(), boundReply);
        all.emplace_back(products, f);
        std::printf("menu page, %d products: tap %.2f ms, plain repaint %.2f ms, ratio %.2f, bare parse %.2f ms, ratio %.3f; "
                    "scroll steps longest %.2f ms, median %.2f ms, plain repaint %.2f ms, ratio %.2f, bare parse %.2f ms, ratio %.3f\n",
            products, f.tap.ms, f.tap.repaintMs, f.tap.ratio(), f.tap.parseMs, f.tap.parseRatio(), f.longestStepMs, f.medianStep.ms,
            f.medianStep.repaintMs, f.medianStep.ratio(), f.medianStep.parseMs, f.medianStep.parseRatio());
        std::fflush(stdout);
        if (products == boundProducts)
            within = within && f.tap.ratio() <= tapBound && f.medianStep.ratio() <= stepBound && f.tap.parseRatio() <= tapParseBound
                && f.medianStep.parseRatio() <= stepParseBound;
    }
    const double menuGrowth = double(all.back().first) / all.front().first;
    const double tapGrowth = all.back().second.tap.ms / all.front().second.tap.ms;
    const double stepGrowth = all.back().second.longestStepMs / all.front().second.longestStepMs;
    std::printf("from %d to %d products: tap x%.2f, longest step x%.2f (bound x%.0f); at %d products against the plain repaint: "
                "tap bound %.1f, median step bound %.1f; against the bare parse: tap bound %.2f, median step bound %.2f; "
                "the %.0f ms frame is the figure to read beside them\n",
        all.front().first, all.back().first, tapGrowth, stepGrowth, menuGrowth, boundProducts, tapBound, stepBound, tapParseBound,
        stepParseBound, frameMs);
    within = within && tapGrowth <= menuGrowth && stepGrowth <= menuGrowth;
    std::printf("%s\n", within ? "within bounds" : "BOUND MISSED");
    return within ? 0 : 1;
}
