#include "platform/shareSheet.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <qcoro/qcorosignal.h>

static ShareSheet* installedShareSheet = nullptr;

ShareSheet& ShareSheet::instance()
{
    static ShareSheet platform;
    return installedShareSheet ? *installedShareSheet : platform;
}

void ShareSheet::setInstance(ShareSheet* sheet)
{
    installedShareSheet = sheet;
}

QCoro::Task<bool> ShareSheet::shareFile(QString path, QString subject, QString text)
{
    QPointer<QFileDialog> dialog = new QFileDialog(QApplication::activeWindow(), subject);
    dialog->setObjectName(QStringLiteral("shareSaveAs"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->selectFile(QFileInfo(path).fileName());
    dialog->open();
    const int answer = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog || answer != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        co_return false;
    const QString target = dialog->selectedFiles().first();
    if (QFileInfo(target) != QFileInfo(path)) {
        QFile::remove(target);
        if (!QFile::copy(path, target))
            co_return false;
    }
    QApplication::clipboard()->setText(subject + u'\n' + text);
    co_return true;
}
