#pragma once

#include <QString>

namespace Utils {

// Eight digits, optionally after "+9" or "09".
bool validatePhone(const QString& text);
// At least eight characters with an upper-case and a lower-case Latin letter and a digit.
bool validatePassword(const QString& text);
// No blank, and the text begins with name@domain.letters; anything may follow.
bool validateEmail(const QString& text);

}
