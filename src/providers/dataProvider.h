#pragma once

#include "models/member.h"

#include <QObject>

// The app-wide state that several screens share. Emits changed after each change.
class DataProvider : public QObject
{
    Q_OBJECT
public:
    static DataProvider& instance();

    Member member;

    void setMember(Member value);
    void removeMember();

Q_SIGNALS:
    void changed();

private:
    DataProvider() = default;
};
