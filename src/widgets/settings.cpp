/*
 * Builds the settings tab as a fixed app bar over a scroll area whose whole content widget is
 * replaced by rebuild(). rebuild() runs in the constructor, on every DataProvider::changed signal,
 * after the branch-member key has been read and after the language sheet closes. Whether
 * Utils::token is empty decides the layout. A signed-in member gets the member row, the account
 * rows and the logout row; anyone else gets a login button. The branch-member button needs both a
 * read, non-empty key and no token.
 */
#include "widgets/settings.h"

#include "card/cardsWidget.h"
#include "components/button.h"
#include "components/copyRight.h"
#include "components/defaultTile.h"
#include "components/defaultTileGrouped.h"
#include "components/dialogs.h"
#include "components/fingerScroll.h"
#include "components/languageSheet.h"
#include "components/myText.h"
#include "components/navigator.h"
#include "components/pageAppBar.h"
#include "components/tileTrailingText.h"
#include "core/screenSize.h"
#include "core/utils.h"
#include "localizations/lang.h"
#include "providers/dataProvider.h"
#include "settings/aboutUsWidget.h"
#include "settings/ebarimtEasyRegister.h"
#include "settings/employeeSalaryInformation.h"
#include "settings/giftCardsWidget.h"
#include "settings/memberVouchersWidget.h"
#include "settings/profile.h"
#include "widgets/login/login.h"
#include "widgets/orders/memberSales.h"
#include "widgets/start/branchMemberKeyDialog.h"
#include "widgets/start/termAndConditionWidget.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <qcoro/qcorotimer.h>

namespace {

constexpr Icon settingsReceiptIcon = 0xe8b0;
constexpr Icon settingsSalaryIcon = 0xe227;
constexpr Icon settingsCardIcon = 0xe870;
constexpr Icon settingsGiftIcon = 0xe8f6;
constexpr Icon settingsVoucherIcon = 0xe54e;
constexpr Icon settingsInfoIcon = 0xe88e;
constexpr Icon settingsTermsIcon = 0xe873;

DefaultTileOptions settingsRow(const char* key, Icon icon, std::function<void()> onTap)
{
    DefaultTileOptions o;
    o.titleKey = QString::fromLatin1(key);
    o.title = Lang::get(o.titleKey);
    o.leadingIcon = icon;
    o.onTap = std::move(onTap);
    o.margin = QMargins(0, 0, 0, 12);
    return o;
}

// Rows of one group: rounded only at the group's ends, divided between.
QWidget* settingsGroup(QList<DefaultTileOptions> rows, int bottom = 12)
{
    // Each row's own margin is cleared so the tiles sit flush, and the group's bottom margin
    // spaces it instead. With three rows, row 0 gets radius 8 on its first two corners, row 2 gets
    // it on its last two and row 1 gets none; rows 0 and 1 draw a divider. A single row is rounded
    // on all four corners and has no divider.
    QList<QWidget*> tiles;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        DefaultTileOptions& o = rows[i];
        o.margin = QMargins();
        o.corners = Corners {i == 0 ? 8.0 : 0.0, i == 0 ? 8.0 : 0.0, i == rows.size() - 1 ? 8.0 : 0.0, i == rows.size() - 1 ? 8.0 : 0.0};
        o.divider = i < rows.size() - 1;
        tiles.append(new DefaultTile(o));
    }
    return new DefaultTileGrouped(tiles, QMargins(0, 0, 0, bottom));
}

ButtonOptions settingsWideButton(const char* key, const QColor& fill, const QColor& text)
{
    ButtonOptions o;
    o.backgroundColor = fill;
    o.fontColor = text;
    o.borderRadius = 8;
    o.titleKey = QString::fromLatin1(key);
    o.upperCase = true;
    o.mainAxisSize = MainAxisSize::max;
    o.leadingIconColor = text;
    o.trailingIconColor = text;
    return o;
}

}

Settings::Settings(QWidget* parent)
    : QWidget(parent)
    , m_scroll(new QScrollArea)
{
    setObjectName(QStringLiteral("Settings"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* bar = new PageAppBar(QString(), PageAppBarOptions {.showBackButton = false});
    column->addWidget(bar);
    // The accessible name comes from the language string and the bar title is derived from it in
    // upper case, so the two match.
    Lang::bind(this, [this, bar] {
        setAccessibleName(Lang::get(QStringLiteral("settings")));
        bar->titleView()->setText(accessibleName().toUpper());
    });
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // With widgetResizable the content takes the viewport's width, and with horizontal scrolling
    // off the rows never scroll sideways.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    followFinger(m_scroll);
    column->addWidget(m_scroll, 1);
    connect(&DataProvider::instance(), &DataProvider::changed, this, &Settings::rebuild);
    // This first rebuild runs before the branch-member key is known, so m_branchMemberKey is still
    // empty and no branch-member button appears; readBranchMemberKey adds it later.
    rebuild();
    readBranchMemberKey();
}

QCoro::Task<void> Settings::readBranchMemberKey()
{
    const QPointer<Settings> self(this);
    // A zero sleep resumes the coroutine from the event loop after the constructor has returned.
    // The widget can be destroyed in that gap, hence the QPointer check.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self)
        co_return;
    m_branchMemberKey = Utils::getBranchMemberKey();
    rebuild();
}

bool Settings::showBranchMemberLogin() const
{
    // Signed-in members never see the branch-member button, because a non-empty token alone makes
    // this false.
    return m_branchMemberKey && !m_branchMemberKey->isEmpty() && Utils::token.isEmpty();
}

QWidget* Settings::memberRow()
{
    const Member& member = DataProvider::instance().member;
    DefaultTileOptions o;
    // With no name, the title falls back to the phone number behind a fixed prefix. An empty image
    // URL switches the leading to the bundled avatar SVG instead of a network image.
    o.title = member.name.isEmpty() ? QStringLiteral("(+976) ") + member.phone : member.name;
    o.leadingType = member.imageUrl.isEmpty() ? LeadingType::svg : LeadingType::networkImage;
    o.svgName = QStringLiteral("male_avatar");
    o.image = member.imageUrl;
    o.onTap = [] { Utils::pushPage(new Profile); };
    o.margin = QMargins(0, 0, 0, 12);
    auto* tile = new DefaultTile(o);
    tile->setObjectName(QStringLiteral("memberRow"));
    return tile;
}

QWidget* Settings::loginButton()
{
    ButtonOptions o = settingsWideButton("login", Styles::accent, Qt::white);
    o.leadingIcon = Icons::person;
    o.trailingIcon = Icons::chevronRight;
    auto* button = new Button([] { Utils::pushPage(new Login); }, o);
    button->setObjectName(QStringLiteral("loginButton"));
    return button;
}

QWidget* Settings::branchMemberButton()
{
    ButtonOptions o = settingsWideButton("sign_in_branch_member", Styles::dark, Styles::accent);
    o.mainAxisAlignment = MainAxisAlignment::center;
    // The key is read again at tap time rather than taken from m_branchMemberKey, and the sign-in
    // result is not awaited here.
    auto* button = new Button([] { Member::loginBranchMemberInKey(Utils::getBranchMemberKey()); }, o);
    button->setObjectName(QStringLiteral("branchMemberButton"));
    return button;
}

QWidget* Settings::accountRows()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (DataProvider::instance().member.isEmployee != 0)
        column->addWidget(new DefaultTile(settingsRow("employee_salary_information", settingsSalaryIcon, [] { Utils::pushPage(new EmployeeSalaryInformation); })));
    column->addWidget(new DefaultTile(settingsRow("my_orders", settingsReceiptIcon, [] { Utils::pushPage(new MemberSales); })));
    DefaultTileOptions ebarimt = settingsRow("ebarimt_approve", Icons::none, [] { Utils::pushPage(new EbarimtEasyRegister); });
    ebarimt.leadingType = LeadingType::image;
    ebarimt.image = QStringLiteral("ebarimt.png");
    column->addWidget(new DefaultTile(ebarimt));
    column->addWidget(settingsGroup({ settingsRow("payment_cards", settingsCardIcon, [] { Utils::pushPage(new CardsWidget(Lang::get(QStringLiteral("payment_cards")), ActionType::edit)); }), settingsRow("gift_cards", settingsGiftIcon, [] { Utils::pushPage(new GiftCardsWidget(ActionType::edit, 0, QString())); }),
        settingsRow("vouchers", settingsVoucherIcon, [] { Utils::pushPage(new MemberVouchersWidget(ActionType::edit, 0, QString())); }) }));
    return box;
}

QCoro::Task<void> Settings::changeLanguage()
{
    const QPointer<Settings> self(this);
    // Rebuilds after the language sheet closes, if the tab still exists, so the rows and the
    // trailing language code are built afresh.
    co_await languageModal();
    if (self)
        rebuild();
}

QWidget* Settings::appRows()
{
    // The language row shows the current language code in upper case in place of the chevron. A
    // long press on it opens the branch-member key dialog.
    DefaultTileOptions language = settingsRow("change_language", Icons::language, [this] { changeLanguage(); });
    language.showTrailingIcon = false;
    language.trailing = new TileTrailingText(Utils::language.toUpper());
    language.trailingWidth = 40;
    language.onLongPress = [] {
        if (Navigator* navigator = Utils::navigatorKey())
            navigator->showDialog(new BranchMemberKeyDialog, true);
    };
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The group keeps a 12 px bottom margin only when the branch-member button follows it.
    // Otherwise the margin is 0, and either the logout row's own 12 px top margin or the 16 px
    // footer spacing follows.
    column->addWidget(settingsGroup({ settingsRow("about_us", settingsInfoIcon, [] { Utils::pushPage(new AboutUsWidget); }),
                                settingsRow("term_and_condition", settingsTermsIcon, [] { Utils::pushPage(new TermAndConditionWidget); }), language },
        showBranchMemberLogin() ? 12 : 0));
    if (showBranchMemberLogin())
        column->addWidget(branchMemberButton());
    return box;
}

QWidget* Settings::logoutRow()
{
    DefaultTileOptions o = settingsRow("logout", Icons::none, [this] { logout(); });
    o.leadingType = LeadingType::none;
    o.trailingIcon = Icons::logout;
    o.trailingIconColor = Styles::readableOn(Styles::accent, Styles::cream);
    // The margin goes on top rather than below: while signed in, the app group above has no bottom
    // margin, because the token hides the branch-member button.
    o.margin = QMargins(0, 12, 0, 0);
    return new DefaultTile(o);
}

void Settings::rebuild()
{
    const bool signedIn = !Utils::token.isEmpty();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 0);
    column->setSpacing(0);
    if (signedIn) {
        column->addWidget(memberRow());
        column->addWidget(accountRows());
    } else {
        column->addWidget(loginButton());
        column->addSpacing(12);
    }
    column->addWidget(appRows());
    if (signedIn)
        column->addWidget(logoutRow());
    column->addSpacing(16);
    column->addWidget(new CopyRight);
    column->addSpacing(safeAreaBottomHeight() + 16);
    column->addStretch();
    // The old content is taken out first, because setWidget would otherwise delete it at once. It
    // is then deleted later from the event loop, so a tile whose own handler led to this rebuild
    // is not destroyed inside that handler.
    if (QWidget* old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(content);
}

QCoro::Task<void> Settings::logout()
{
    if (Utils::token.isEmpty())
        co_return;
    const QPointer<Settings> self(this);
    const std::optional<QString> answer = co_await showYesNoDialog(QString(), Lang::get(QStringLiteral("answer_logout")),
        Lang::get(QStringLiteral("logout")), Lang::get(QStringLiteral("cancel")));
    // Only the "yes" answer logs out. A dismissed dialog (no value) or any other answer leaves the
    // member signed in.
    if (answer == QLatin1String("yes"))
        co_await Member::logout();
}
