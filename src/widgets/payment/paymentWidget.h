#pragma once

#include "components/navigator.h"
#include "models/branch.h"
#include "models/memberSale.h"
#include "models/restaurantMenu.h"
#include "models/socialPay.h"

#include <QPointer>
#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class Button;
class PageAppBar;
class RefreshFrame;
class QVBoxLayout;

// The page on which DataProvider's current order is paid: it creates a new
// order from the cart (or follows an existing one), shows the methods the
// server offers with the totals, runs a tapped method's action and turns
// into the thank-you view once the order is paid.
class PaymentWidget : public QWidget, public BackKeyHandler
{
    Q_OBJECT
public:
    PaymentWidget(Branch branch, bool isExistingSale, bool isFreeOrder, QWidget* parent = nullptr);

    const Branch branch;
    const bool isExistingSale;
    const bool isFreeOrder;

    // 0 pays the whole remaining amount, 1 splits it.
    int payMode() const { return m_payMode; }
    void setPayMode(int mode) { m_payMode = mode; }
    bool isBusy() const { return m_busy; }
    RefreshFrame* frame() const { return m_frame; }
    PageAppBar* appBar() const { return m_appBar; }

    // Sets the page up: creates the new order or fetches the existing one.
    QCoro::Task<void> refresh();
    // The close icon and the back key.
    QCoro::Task<void> tapBack();
    // The tap on a method tile; ignored while an earlier tap still runs.
    QCoro::Task<void> tapMethod(MemberSalePaymentMethod method);
    // The return icon of a method tile.
    QCoro::Task<void> returnPayment(MemberSalePaymentMethod method);

    void onBackKey() override;

    // The app bar's print button: the current order to the local service,
    // nothing shown either way.
    QCoro::Task<void> print();
    // The e-receipt's quick registration, in the last lookup mode.
    void openEbarimtLookup(const QString& qrData);
    int lookupMode() const { return m_lookupMode; }
    const SocialPay& lastSocialPay() const { return m_socialPay; }

private:
    QCoro::Task<void> createSale();
    QCoro::Task<void> followSale();
    QCoro::Task<void> showInstallmentFieldModal(MemberSalePaymentMethod method);
    QCoro::Task<void> listTileTap(qint64 code, std::optional<double> price);
    void redraw();
    QWidget* buildBody(const MemberSale& sale);
    QWidget* buildPaymentView(const MemberSale& sale);
    QWidget* buildMethods(const MemberSale& sale);
    QWidget* buildTotals(const MemberSale& sale);
    QWidget* buildThankYou();
    void close();

    RestaurantMenu m_menu;
    QList<MemberSaleItem> m_bonusItems;
    MemberRole m_role;
    int m_payMode = 0;
    // Whether the page waits for the free order's zero payment.
    bool m_awaitsZeroPayment;
    bool m_busy = false;
    // 0 looks the e-receipt profile up by phone, 1 by login number.
    int m_lookupMode = 0;
    SocialPay m_socialPay;
    PageAppBar* m_appBar;
    Button* m_printButton;
    QWidget* m_refreshButton;
    RefreshFrame* m_frame;
    QVBoxLayout* m_content;
    QPointer<QWidget> m_body;
};
