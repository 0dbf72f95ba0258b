#include "core/validators.h"

#include <QRegularExpression>

// The rules end with "\\z", the true end of the text: "$" would also pass a
// text that ends in a line break.

namespace Utils {

bool validatePhone(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^(?:[+0]9)?[0-9]{8}\\z"));
    return rule.match(text).hasMatch();
}

bool validatePassword(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^(?=.*?[A-Z])(?=.*?[a-z])(?=.*?[0-9]).{8,}\\z"));
    return rule.match(text).hasMatch();
}

bool validateEmail(const QString& text)
{
    static const QRegularExpression rule(QStringLiteral("^[A-Za-z0-9!#$%&'*=?^_`{|}~+,\\-./]+@[A-Za-z0-9]+\\.[A-Za-z]+"));
    return !text.contains(u' ') && rule.match(text).hasMatch();
}

}
