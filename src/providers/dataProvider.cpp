#include "providers/dataProvider.h"

DataProvider& DataProvider::instance()
{
    static DataProvider* provider = new DataProvider;
    return *provider;
}

void DataProvider::setMember(Member value)
{
    member = std::move(value);
    Q_EMIT changed();
}

void DataProvider::removeMember()
{
    member = Member();
    Q_EMIT changed();
}
