#pragma once

#include "components/refreshPage.h"
#include "core/enums.h"

// The member's vouchers as the app state holds them, one card a row,
// reloaded on first show and on a pull. Looks the same whatever it is
// opened with.
class MemberVouchersWidget : public RefreshPage
{
    Q_OBJECT
public:
    MemberVouchersWidget(ActionType mode, int number, const QString& text, QWidget* parent = nullptr);

private:
    void redraw();
};
