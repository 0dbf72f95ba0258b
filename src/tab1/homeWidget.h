#pragma once

#include "core/tableQr.h"
#include "models/branch.h"
#include "models/memberSale.h"

#include <QPointer>
#include <QWidget>
#include <qcoro/qcorotask.h>

class MyIconButton;
class QVBoxLayout;

// The first tab of a customer and the kiosk's whole screen: the language
// app bar with the VIP and full-screen buttons, the logo, the welcome
// texts and the tiles that start an order.
class HomeWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HomeWidget(QWidget* parent = nullptr);

    // The window's full-screen flag as the full-screen button last read it.
    bool keptFullScreen() const { return m_fullScreen; }
    void toggleFullScreen();

    // What a tile does, by its menu id.
    static QCoro::Task<void> onMenuTap(QString id);
    // A dine-in order: on a phone through the table's QR code.
    static QCoro::Task<void> restaurantOrder();
    // The menu of a table read from its QR code.
    static QCoro::Task<void> openTableMenu(QString qrText);
    // A pick-up order: on a phone through the branch sheet.
    static QCoro::Task<void> pickupOrder();
    // Pays an existing order found by its number.
    static QCoro::Task<void> payExistingSale();
    // Asks for the e-receipt type of an existing order, stores it on the
    // order and opens the payment page for it; any other answer ends it.
    static QCoro::Task<void> payExisting(MemberSale sale);
    // The named branch of a table's QR code under the loading dialog, or
    // nothing once the error box shows why not.
    static QCoro::Task<std::optional<Branch>> tableBranch(TableQr table);
    // Opens the menu of branch under title.
    static void openMenu(const Branch& branch, const QString& title);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    QWidget* appBar();
    QWidget* body();
    QWidget* grid();
    QWidget* versionTexts();
    void showWindowState();

    QVBoxLayout* m_column;
    QPointer<QWidget> m_page;
    int m_contentWidth = 0;
    bool m_fullScreen = true;
    QPointer<MyIconButton> m_fullScreenButton;
    QPointer<QWidget> m_watchedWindow;
};
