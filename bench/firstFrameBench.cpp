// Time from constructing a page to its first painted frame, offscreen: the
// shell for a kiosk and for a customer, against a plain widget with one label.
// The cold first frame is each page's first in a fresh process; the warm one
// the median of many in one process. The clock stops when the frame is
// painted and flushed, before the work a page defers past its first paint.
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "myStateful.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QLabel>
#include <QThread>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int rounds = 41;
constexpr int coldRounds = 7;
constexpr double bound = 5.0;

// Notes the first paint in the window it watches: the page itself or, where
// an opaque child covers it whole, that child.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(const QWidget* root)
        : m_root(root)
    {
    }

    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            painted = painted || widget == m_root || m_root->isAncestorOf(widget);
        }
        return false;
    }

private:
    const QWidget* m_root;
};

// The frame is on the screen once the outermost event whose handling painted
// it returns (the backing store is flushed there); what runs after it, in
// the same turn of the loop, is not waited for.
class FrameClock : public QApplication
{
public:
    using QApplication::QApplication;

    void start()
    {
        m_watch = nullptr;
        m_framed = -1;
        m_clock.start();
    }
    void watch(const PaintWatch* watch) { m_watch = watch; }
    // Nanoseconds from start to the end of the painted frame, or -1.
    qint64 framed() const { return m_framed; }

    bool notify(QObject* receiver, QEvent* event) override
    {
        // Events of other threads (the network's) reach here too; only the
        // interface thread's paint a frame.
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        ++m_depth;
        const bool handled = QApplication::notify(receiver, event);
        --m_depth;
        endIfPainted();
        return handled;
    }

    // Also called between turns of the loop: a frame painted outside any
    // event, as a repaint while showing, ends there and then, since an
    // idle page may get no further event to end it.
    void endIfPainted()
    {
        if (m_depth == 0 && m_framed < 0 && m_watch && m_watch->painted)
            m_framed = m_clock.nsecsElapsed();
    }

private:
    QElapsedTimer m_clock;
    const PaintWatch* m_watch = nullptr;
    qint64 m_framed = -1;
    int m_depth = 0;
};

FrameClock& frameClock()
{
    return *static_cast<FrameClock*>(QCoreApplication::instance());
}

std::unique_ptr<QWidget> plainPage()
{
    auto page = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(page.get());
    layout->addWidget(new QLabel(QStringLiteral("Сайн байна уу")));
    return page;
}

std::unique_ptr<QWidget> shellFor(MemberRole role)
{
    Member member;
    member.id = QStringLiteral("bench");
    member.role = role;
    DataProvider::instance().setMember(member);
    return std::make_unique<MyStatefulWidget>();
}

// Nanoseconds from construction to the end of the first painted frame.
qint64 firstFrame(const std::function<std::unique_ptr<QWidget>()>& make)
{
    FrameClock& clock = frameClock();
    clock.start();
    std::unique_ptr<QWidget> page = make();
    PaintWatch watch(page.get());
    clock.watch(&watch);
    QCoreApplication::instance()->installEventFilter(&watch);
    page->resize(1280, 800);
    page->show();
    clock.endIfPainted();
    while (clock.framed() < 0) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        clock.endIfPainted();
    }
    QCoreApplication::instance()->removeEventFilter(&watch);
    clock.watch(nullptr);
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return clock.framed();
}

// Median of the rounds; the three kinds take turns, so that all meet the same load.
std::vector<double> medians(const std::vector<std::function<std::unique_ptr<QWidget>()>>& kinds)
{
    std::vector<std::vector<qint64>> times(kinds.size());
    for (int round = 0; round < rounds; ++round)
        for (size_t k = 0; k < kinds.size(); ++k)
            times[k].push_back(firstFrame(kinds[k]));
    std::vector<double> result;
    for (std::vector<qint64>& series : times) {
        std::nth_element(series.begin(), series.begin() + rounds / 2, series.end());
        result.push_back(double(series[rounds / 2]));
    }
    return result;
}

const std::vector<std::function<std::unique_ptr<QWidget>()>> pageKinds { plainPage, [] { return shellFor(MemberRole::kiosk); },
    [] { return shellFor(MemberRole::user); } };

// Median of each kind's first frame in a fresh process of this program, the
// kinds taking turns.
std::vector<double> coldMedians(const QString& program)
{
    std::vector<std::vector<double>> times(pageKinds.size());
    for (int round = 0; round < coldRounds; ++round) {
        for (size_t k = 0; k < pageKinds.size(); ++k) {
            QProcess child;
            child.start(program, { QStringLiteral("--cold"), QString::number(k) });
            child.waitForFinished(60000);
            times[k].push_back(child.readAllStandardOutput().trimmed().toDouble());
        }
    }
    std::vector<double> result;
    for (std::vector<double>& series : times) {
        std::nth_element(series.begin(), series.begin() + coldRounds / 2, series.end());
        result.push_back(series[coldRounds / 2]);
    }
    return result;
}

// Prints the two shells against the plain widget; true when both are within the bound.
bool report(const char* kind, const std::vector<double>& ns)
{
    const double kiosk = ns[1] / ns[0];
    const double customer = ns[2] / ns[0];
    std::printf("%s first frame, plain widget: %.2f ms\n", kind, ns[0] / 1e6);
    std::printf("%s first frame, kiosk shell: %.2f ms, %.2fx the plain widget (bound %.1f)\n", kind, ns[1] / 1e6, kiosk, bound);
    std::printf("%s first frame, customer shell: %.2f ms, %.2fx the plain widget (bound %.1f)\n", kind, ns[2] / 1e6, customer, bound);
    return kiosk <= bound && customer <= bound;
}

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    FrameClock app(argc, argv);
    if (std::optional<TranslationTables> tables = QCoro::waitFor(initializeI18n()))
        Lang::instance().setTables(std::move(*tables));
    Utils::token = QStringLiteral("bench");
    SplashProvider::instance().isLoading = false;

    if (argc == 3 && QByteArray(argv[1]) == "--cold") {
        std::printf("%lld\n", static_cast<long long>(firstFrame(pageKinds.at(QByteArray(argv[2]).toULong()))));
        return 0;
    }
    const bool cold = report("cold", coldMedians(QCoreApplication::applicationFilePath()));
    const bool warm = report("warm", medians(pageKinds));
    return cold && warm ? 0 : 1;
}
