#pragma once

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

class QScrollArea;

// The settings tab: the member or a login button, the account rows, the
// about, terms and language rows, logout and the copyright footer. Redrawn
// whenever the app-wide state changes.
class Settings : public QWidget
{
    Q_OBJECT
public:
    explicit Settings(QWidget* parent = nullptr);

    bool showBranchMemberLogin() const;
    QCoro::Task<void> logout();

private:
    void rebuild();
    QCoro::Task<void> readBranchMemberKey();
    QCoro::Task<void> changeLanguage();
    QWidget* memberRow();
    QWidget* loginButton();
    QWidget* branchMemberButton();
    QWidget* accountRows();
    QWidget* appRows();
    QWidget* logoutRow();

    QScrollArea* m_scroll;
    std::optional<QString> m_branchMemberKey;
};
