/*
 * Pushes a missing page named cartModal, ignores the branch and completes at once with nothing.
 */
#include "widgets/cartModal.h"

#include "components/navigator.h"
#include "widgets/missingPage.h"

QCoro::Task<std::optional<QString>> cartModal(Branch branch)
{
    Q_UNUSED(branch);
    Utils::pushPage(new MissingPage(QStringLiteral("cartModal")));
    co_return std::nullopt;
}
