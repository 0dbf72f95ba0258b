// Time from constructing a page to its first painted frame, offscreen: the
// shell for a kiosk and for a customer, against a plain widget with one label.
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/member.h"
#include "myStateful.h"
#include "providers/dataProvider.h"
#include "providers/splashProvider.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int rounds = 41;
constexpr double bound = 5.0;

// Notes the first paint of the window it watches.
class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted = painted || event->type() == QEvent::Paint;
        return false;
    }
};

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

// Nanoseconds from construction to the first paint.
qint64 firstFrame(const std::function<std::unique_ptr<QWidget>()>& make)
{
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> page = make();
    PaintWatch watch;
    page->installEventFilter(&watch);
    page->resize(1280, 800);
    page->show();
    while (!watch.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const qint64 elapsed = clock.nsecsElapsed();
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return elapsed;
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

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    if (std::optional<TranslationTables> tables = QCoro::waitFor(initializeI18n()))
        Lang::instance().setTables(std::move(*tables));
    Utils::token = QStringLiteral("bench");
    SplashProvider::instance().isLoading = false;

    const std::vector<double> ns = medians({ plainPage, [] { return shellFor(MemberRole::kiosk); },
        [] { return shellFor(MemberRole::user); } });
    const double kiosk = ns[1] / ns[0];
    const double customer = ns[2] / ns[0];
    std::printf("first frame, plain widget: %.2f ms\n", ns[0] / 1e6);
    std::printf("first frame, kiosk shell: %.2f ms, %.2fx the plain widget (bound %.1f)\n", ns[1] / 1e6, kiosk, bound);
    std::printf("first frame, customer shell: %.2f ms, %.2fx the plain widget (bound %.1f)\n", ns[2] / 1e6, customer, bound);
    return kiosk <= bound && customer <= bound ? 0 : 1;
}
