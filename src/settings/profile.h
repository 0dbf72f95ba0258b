#pragma once

#include "models/member.h"

#include <QWidget>
#include <qcoro/qcorotask.h>

class QScrollArea;

// The member's personal information: avatar, name, e-mail, phone, password,
// logout and account deletion. Edits go to the backend first and then into
// the app-wide member itself.
class Profile : public QWidget
{
    Q_OBJECT
public:
    explicit Profile(QWidget* parent = nullptr);

    bool isUploading() const { return m_uploading; }

    QCoro::Task<void> editName();
    QCoro::Task<void> editMail();
    QCoro::Task<void> onImageButtonPressed();
    QCoro::Task<void> logout();
    QCoro::Task<void> deleteAccount();

private:
    QCoro::Task<void> setImage();
    QCoro::Task<void> editField(bool name);
    void rebuild();
    void close();
    QWidget* avatar();
    QWidget* rows();
    int hintWidth() const;

    Member& m_member;
    QScrollArea* m_scroll;
    bool m_uploading = false;
};
