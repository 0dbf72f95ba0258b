/*
 * Runs the start-up checks behind a splash screen whose logo, message, progress bar and reload
 * button follow SplashProvider state and are redrawn on each changed signal. After the first
 * frame, run() loads the member and then takes the mobile path or the desktop path. Only the
 * mobile path or a successful desktop path reaches complete(). A failure calls stop(), which sets
 * the message and stops progress, so the reload button replaces the bar. Eight or more taps on the
 * version line open the desktop-key dialog.
 */
#include "widgets/start/splashWidget.h"

#include "components/button.h"
#include "components/firstFrame.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/runningProgressBar.h"
#include "core/appValues.h"
#include "core/localService.h"
#include "core/screenSize.h"
#include "core/spacing.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "models/branch.h"
#include "models/member.h"
#include "models/memberSale.h"
#include "platform/clock.h"
#include "providers/splashProvider.h"
#include "widgets/start/setDesktopKeyDialog.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QVBoxLayout>

using namespace std::chrono_literals;

static QPixmap tintedLogo()
{
    QPixmap logo(QStringLiteral(":/assets/images/kelvaro-logo-brown-transparent.png"));
    QPainter painter(&logo);
    // SourceIn paints the cream colour only where the logo has alpha, recolouring it while keeping
    // its shape.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(logo.rect(), Styles::cream);
    return logo;
}

// The version line counts taps.
class SplashVersionLine : public MyText
{
public:
    SplashVersionLine(SplashWidget* splash)
        : MyText(QStringLiteral("v") + Utils::appVersion, TextStyle { .size = 10, .color = Styles::cream, .alignment = Qt::AlignCenter })
        , m_splash(splash)
    {
        setObjectName(QStringLiteral("version"));
    }

protected:
    void mouseReleaseEvent(QMouseEvent*) override { m_splash->tapVersion(); }

private:
    SplashWidget* m_splash;
};

SplashWidget::SplashWidget(QWidget* parent)
    : QWidget(parent)
    , m_logo(new QLabel(this))
    , m_logoAnimation(new QPropertyAnimation(m_logo, "geometry", this))
    , m_bottom(new QWidget(this))
    , m_message(new MyText(QString(), TextStyle { .size = 16, .color = Styles::accentOnDark, .alignment = Qt::AlignCenter }))
    , m_reload(new Button([] { Utils::routeHome(); },
          ButtonOptions { .backgroundColor = Styles::accent, .fontColor = Qt::white, .mainAxisAlignment = MainAxisAlignment::center,
              .title = QStringLiteral("Дахин ачааллах") }))
    , m_progress(new RunningProgressBar(Styles::accent))
    , m_version(new SplashVersionLine(this))
{
    setObjectName(QStringLiteral("SplashWidget"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Styles::dark);
    setPalette(background);

    m_logo->setObjectName(QStringLiteral("logo"));
    m_logo->setAccessibleName(QStringLiteral("КЕЛВАРО"));
    m_logo->setAlignment(Qt::AlignCenter);
    m_logo->setPixmap(tintedLogo());
    m_logo->setScaledContents(true);
    m_logoAnimation->setDuration(650);
    m_message->setObjectName(QStringLiteral("message"));
    m_progress->setFixedHeight(3);

    auto* bottom = new QVBoxLayout(m_bottom);
    bottom->setSpacing(flex);
    bottom->addWidget(m_message);
    bottom->addWidget(m_reload, 0, Qt::AlignHCenter);
    bottom->addWidget(m_progress, 0, Qt::AlignHCenter);
    bottom->addWidget(m_version);

    connect(&SplashProvider::instance(), &SplashProvider::changed, this, &SplashWidget::redraw);
    redraw();
    // The start-up requests, SSL set-up included, follow the first frame.
    afterFirstFrame(this, [this] { run(); });
}


void SplashWidget::resizeEvent(QResizeEvent*)
{
    // For example, a screenMinSize() of 360 gives a 163 px bar. The bottom panel covers the lowest
    // 160 px less flex2, and the logo jumps to its place without animation.
    const int barWidth = int(Utils::screenMinSize() / 2.2);
    m_progress->setFixedWidth(barWidth);
    m_bottom->setGeometry(0, height() - 160, width(), 160 - int(flex2));
    placeLogo(false);
}

void SplashWidget::placeLogo(bool animated)
{
    const SplashProvider& splash = SplashProvider::instance();
    // A square that the logo fills whole at every step of the animation.
    const int side = int(splash.logoSize);
    const QRect target((width() - side) / 2, int(splash.logoTop), side, side);
    const double ratio = devicePixelRatioF();
    // The pixmap is scaled to physical pixels and tagged with the ratio: side 120 at ratio 2 gives
    // a 240 px image drawn at 120 logical px. The max(1, …) keeps the height positive when
    // logoSize is 0.
    QPixmap logo = tintedLogo().scaledToHeight(std::max(1, int(side * ratio)), Qt::SmoothTransformation);
    logo.setDevicePixelRatio(ratio);
    m_logo->setPixmap(logo);
    m_logoAnimation->stop();
    // When the widget is hidden, or the call comes from resizeEvent, the geometry is set at once.
    // Otherwise the label animates over 650 ms from its present geometry.
    if (!animated || !isVisible()) {
        m_logo->setGeometry(target);
        return;
    }
    m_logoAnimation->setStartValue(m_logo->geometry());
    m_logoAnimation->setEndValue(target);
    m_logoAnimation->start();
}

void SplashWidget::redraw()
{
    const SplashProvider& splash = SplashProvider::instance();
    m_bottom->setVisible(!splash.hideBottom);
    m_message->setText(splash.message);
    m_reload->setVisible(splash.stopProgress);
    m_progress->setVisible(!splash.stopProgress);
    // Only a change of logoSize moves the logo; message and visibility changes alone leave it in
    // place.
    if (m_logo->geometry().height() != int(splash.logoSize))
        placeLogo(true);
}

void SplashWidget::tapVersion()
{
    // The count is never reset, so from the eighth tap on, every tap opens the dialog again.
    if (++m_versionTaps >= 8)
        showKeyDialog();
}

void SplashWidget::stop(const QString& message)
{
    SplashProvider::instance().setMessage(message);
    SplashProvider::instance().setStopProgress();
}

QCoro::Task<void> SplashWidget::run()
{
    QPointer<SplashWidget> self(this);
    SplashProvider& splash = SplashProvider::instance();
    splash.init();
    splash.setMessage(Lang::get(QStringLiteral("checking_user_information")));
    Member::getToken();
    co_await Member::get();
    if (!self)
        co_return;
    if (Utils::isMobile()) {
        co_await runMobile();
    } else if (!co_await runDesktop()) {
        co_return;
    }
    if (self)
        co_await complete();
}

QCoro::Task<void> SplashWidget::runMobile()
{
    // A manager only fetches the branch and skips the member refresh. The current Utils::branch is
    // kept when the branch data cannot be parsed.
    if (Member::getRole() == MemberRole::manager) {
        const MyResult branch = co_await Branch::requestBranchInMemberId();
        if (branch.status)
            Utils::branch = branch.dataToBranch().value_or(Utils::branch);
        co_return;
    }
    if (Utils::tokenIsEmpty())
        co_return;
    const MyResult refreshed = co_await Member::request(true);
    if (!refreshed.status)
        co_return;
    if (std::optional<Member> member = refreshed.dataToMember())
        co_await Member::set(*member);
}

QCoro::Task<bool> SplashWidget::runDesktop()
{
    QPointer<SplashWidget> self(this);
    SplashProvider& splash = SplashProvider::instance();
    if (!co_await LocalService::isRunning()) {
        if (!self)
            co_return false;
        co_await LocalService::restart();
    }
    if (!self)
        co_return false;
    splash.setMessage(QStringLiteral("Төхөөөрөмжийн түлхүүр шалгаж байна"));
    Utils::desktopKey = co_await LocalService::getKey();
    if (!self)
        co_return false;
    // An empty device key stops start-up here, and the version-line dialog is then the way to set
    // one.
    if (Utils::desktopKey.isEmpty()) {
        stop(QStringLiteral("Төхөөрөмжийн түлхүүр үг тохируулна уу!"));
        co_return false;
    }
    // A member is made from the device key only when no token is stored.
    if (Utils::tokenIsEmpty() && !co_await desktopMember())
        co_return false;
    if (!self)
        co_return false;
    co_return co_await branchStep();
}

// The device key becomes a member and a token.
QCoro::Task<bool> SplashWidget::desktopMember()
{
    QPointer<SplashWidget> self(this);
    const MyResult found = co_await Member::requestDesktopKey(Utils::desktopKey);
    if (!self)
        co_return false;
    std::optional<Member> member = found.dataToMember();
    if (!found.status || !member) {
        stop(found.message);
        co_return false;
    }
    // The member's code becomes both phone and password before the member is stored with replaced
    // credentials. The token is then requested with that phone and the saved password.
    member->phone = member->code;
    member->password = member->code;
    co_await Member::set(*member, Member::Credentials::replace);
    if (!self)
        co_return false;
    SplashProvider::instance().setMessage(QStringLiteral("Хэрэглэгчийн мэдээлэл тохируулж байна"));
    const MyResult token = co_await Member::requestToken(member->phone, Member::getSavedPassword());
    if (!self)
        co_return false;
    if (!token.status) {
        stop(token.message);
        co_return false;
    }
    co_return true;
}

QCoro::Task<bool> SplashWidget::branchStep()
{
    QPointer<SplashWidget> self(this);
    SplashProvider::instance().setMessage(QStringLiteral("Салбарын мэдээлэл тохируулж байна"));
    const MyResult branch = co_await Branch::requestBranchInMemberId();
    if (!self)
        co_return false;
    std::optional<Branch> loaded = branch.dataToBranch();
    if (branch.status && loaded) {
        Utils::branch = *loaded;
        co_return true;
    }
    // A failed branch read removes the stored member before stopping. A successful response with
    // unreadable branch data gets a fixed message; any other failure shows the server's message.
    co_await Member::remove();
    if (self)
        stop(branch.status ? QStringLiteral("The branch could not be read") : branch.message);
    co_return false;
}

QCoro::Task<void> SplashWidget::complete()
{
    QPointer<SplashWidget> self(this);
    SplashProvider& splash = SplashProvider::instance();
    splash.setMessage(Lang::get(QStringLiteral("please_wait")));
    // The 400 ms and 700 ms pauses split the finish: setData runs after the first and setIsLoading
    // after the second, each only if the splash still exists.
    co_await Clock::instance().sleep(400ms);
    if (!self)
        co_return;
    splash.setData();
    co_await Clock::instance().sleep(700ms);
    if (!self)
        co_return;
    splash.setIsLoading();
    MemberSale::clear();
}

QCoro::Task<void> SplashWidget::showKeyDialog()
{
    QPointer<SplashWidget> self(this);
    const std::optional<QString> result = co_await Utils::navigatorKey()->showDialog(new SetDesktopKeyDialog, false);
    if (!self || !result || *result == QLatin1String("cancel"))
        co_return;
    QString key = *result;
    // Line breaks and spaces are stripped, so "ab c\n" becomes "abc". The stored member is removed
    // before the new key is saved.
    key.remove(u'\n').remove(u' ');
    co_await Member::remove();
    const MyResult saved = co_await LocalService::setKey(key);
    // A failed save shows the service's message on the splash.
    if (saved.status)
        Utils::routeHome();
    else if (self)
        SplashProvider::instance().setMessage(saved.message);
}
