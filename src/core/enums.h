#pragma once

// Closed sets of values. Those that travel go as their index in the
// declared order, so the order is part of the wire format.

enum class OrderStatus { none, pending, underPayment, paid, returned, orderIsReady, delivering, delivered, accepted, completed, canceled };
inline constexpr int orderStatusCount = 11;

enum class OrderType { none, restaurant, delivery, pickup, vip };
inline constexpr int orderTypeCount = 5;

enum class MemberRole { user, chef, manager, kiosk };
inline constexpr int memberRoleCount = 4;

enum class DeviceType { mobile, desktop };
inline constexpr int deviceTypeCount = 2;

enum class RequestOrderStatus { none, requested, sent, ordered, received, returned, cancelled };
inline constexpr int requestOrderStatusCount = 7;

enum class Measure { Gramm, Miloliter, Kilogram, Liter, Unit };
inline constexpr int measureCount = 5;
// The translation key of a unit's short label.
inline const char* measureKey(Measure measure)
{
    static const char* const keys[measureCount] = {"measure_gr", "measure_ml", "measure_kg", "measure_l", "measure_un"};
    return keys[int(measure)];
}

// Travels as the index plus one: the e-receipt bill type 1 to 4.
enum class EbarimtType { person, company, vatPerson, foreign };
inline constexpr int ebarimtTypeCount = 4;

inline int ebarimtBillType(EbarimtType type)
{
    return int(type) + 1;
}

// Inside the program only.
enum class HttpRequestType { get, post, delete_ };
enum class LoadingType { none, loading, error, warning };
enum class LeadingType { none, svg, icon, image, networkImage, networkImageFilled, networkImageTyped, loading };
enum class ActionType { edit, select };
enum class LoginType { signIn, signUp, signUpConfirm, forgotPassword };
enum class FieldBorderStyle { square };
enum class Animations { grow };

template <class E>
constexpr int wireIndex(E value)
{
    return static_cast<int>(value);
}
