#include "components/dialogs.h"

#include <QMessageBox>

QCoro::Task<std::optional<QString>> showInfoDialog(QString title, QString note, QString btnText)
{
    Q_UNUSED(btnText);
    qWarning().noquote() << title << note;
    co_return std::nullopt;
}
