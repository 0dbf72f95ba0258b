/*
 * Keeps the signed-in cook's paid orders in step with the hub. init builds or replaces the
 * connection and joins with the member id. Pushes replace the list, and reloads fetch it over
 * REST. A version counter lets a later push win over an earlier reload's reply.
 */
#include "providers/chefHub.h"

#include "models/member.h"

ChefHub& ChefHub::instance()
{
    // Created on first use and never deleted here.
    static ChefHub* hub = new ChefHub;
    return *hub;
}

ChefHub::ChefHub()
    : LiveHub(QStringLiteral("/chefHub"))
{
}

QCoro::Task<void> ChefHub::init()
{
    // A connection built for another member id is dropped, and its orders are cleared, before a
    // new one is built.
    if (connection() && m_memberId != Member::getId()) {
        drop();
        setOrders({});
    }
    if (!connection())
        connect();
    connection()->on(QStringLiteral("OnOrderChanged"), this, [this](const Json& arguments) { onOrderChanged(arguments); });
    co_await startAndJoin();
}

void ChefHub::connect()
{
    m_memberId = Member::getId();
    build();
}

QCoro::Task<void> ChefHub::join()
{
    return invokeAndWait(QStringLiteral("Join"), Json::array({ JsonText::toStd(Member::getId()) }));
}

QCoro::Task<MyResult> ChefHub::reqOrders()
{
    QPointer<ChefHub> self(this);
    const quint64 version = ++m_ordersVersion;
    const MyResult result = co_await ChefOrder::requestOrders(OrderStatus::paid);
    if (!self)
        co_return result;
    // Example: a reload takes version 5, then a push sets 6; the reply sees 5 ≠ 6 and is
    // discarded. Unreadable data also leaves the list as it was.
    if (result.status && version == m_ordersVersion) {
        if (std::optional<QList<ChefOrder>> read = result.dataToChefOrders())
            orders = std::move(*read);
    }
    Q_EMIT changed();
    co_return result;
}

void ChefHub::reload()
{
    reqOrders();
}

void ChefHub::onOrderChanged(const Json& arguments)
{
    if (arguments.empty() || !arguments[0].is_string())
        return;
    const std::string& text = arguments[0].get_ref<const std::string&>();
    // Strict decoding: any invalid Base64 drops the whole push.
    const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(text.data(), qsizetype(text.size())),
        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return;
    if (std::optional<QList<ChefOrder>> read = ChefOrder::listFromJsonText(*decoded))
        setOrders(std::move(*read));
}

void ChefHub::setOrders(QList<ChefOrder> value)
{
    // Bumping the version makes the reply of any reload still running be discarded.
    ++m_ordersVersion;
    orders = std::move(value);
    Q_EMIT changed();
}
