/*
 * Wraps nlohmann's ordered JSON for the program: parsing that reports bad input as an empty result
 * instead of throwing, compact dumping, a streaming reader for long top-level lists, and plain
 * decimal text for doubles. In forEachElement the SAX parser drives ElementReader. The reader
 * builds one element at a time, keeping a stack of pointers into it in m_open, and key() marks the
 * slot that the next value fills. When an element closes it goes to the caller's function and is
 * then cleared.
 */
#include "core/jsonText.h"

#include <charconv>
#include <cmath>

namespace JsonText {

std::optional<Json> parse(QByteArrayView bytes)
{
    // With no callback and allow_exceptions off, bad input gives a discarded value rather than an
    // exception.
    Json value = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

QByteArray dump(const Json& value)
{
    // An indent of -1 gives one compact line, and the replace handler puts U+FFFD in place of
    // invalid UTF-8 instead of throwing.
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    return QByteArray(text.data(), qsizetype(text.size()));
}

namespace {

// Builds the top list's elements one by one as the parser reads them.
class ElementReader : public nlohmann::json_sax<Json>
{
public:
    explicit ElementReader(const std::function<bool(const Json&)>& take)
        : m_take(take)
    {
    }

    bool listRead() const { return m_listRead; }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override
    {
        Json object = Json::object();
        // The elements of a list are alike: room for as many keys as the last.
        if (m_open.empty())
            object.get_ref<Json::object_t&>().reserve(m_elementKeys);
        return open(std::move(object));
    }
    // The lexer clears its text before the next token: it can be taken.
    bool key(string_t& key) override
    {
        // operator[] adds the key with a null value, and place() later overwrites that null
        // through m_slot.
        m_slot = &(*m_open.back())[std::move(key)];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override
    {
        // The first array is the top list itself and opens nothing; every later array is a value
        // inside an element.
        if (!std::exchange(m_inList, true))
            return true;
        return open(Json::array());
    }
    bool end_array() override
    {
        // An empty stack here means the bracket that closes the top list.
        if (!m_open.empty())
            return close();
        // Only this marks success, so input that stops before the list's closing bracket makes
        // forEachElement return false.
        m_listRead = true;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const Json::exception&) override { return false; }

private:
    // A value in the open element, or a whole element of the top list.
    bool put(Json value)
    {
        // A value seen before any list means the document is not a list, and returning false stops
        // the parse.
        if (!m_inList)
            return false;
        // A scalar directly in the top list is a whole element, so it goes to take at once.
        if (m_open.empty())
            return m_take(value);
        place(std::move(value));
        return true;
    }

    Json* place(Json value)
    {
        Json& container = *m_open.back();
        // Arrays append the value; objects fill the slot that the preceding key() created.
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *m_slot = std::move(value);
        return m_slot;
    }

    bool open(Json value)
    {
        if (!m_inList)
            return false;
        if (m_open.empty()) {
            // The first open container is the element itself; it is stored in m_element, and the
            // bottom of the stack points at it.
            m_element = std::move(value);
            m_open.push_back(&m_element);
        } else {
            // A nested container is first placed in its parent, and its address inside the parent
            // is pushed so later values go into it.
            m_open.push_back(place(std::move(value)));
        }
        return true;
    }

    bool close()
    {
        m_open.pop_back();
        if (!m_open.empty())
            return true;
        // The finished element goes to take, then is reset to null so its memory is freed before
        // the next one is read.
        const bool taken = m_take(m_element);
        // The key count of this element sets the reservation for the next; for example, an element
        // with 12 keys reserves 12 for the following one.
        m_elementKeys = m_element.is_object() ? m_element.size() : 0;
        m_element = nullptr;
        return taken;
    }

    // Held by reference, so the caller's function must outlive the reader; in forEachElement both
    // live for the same call.
    const std::function<bool(const Json&)>& m_take;
    bool m_inList = false;
    bool m_listRead = false;
    Json m_element;
    size_t m_elementKeys = 0;
    std::vector<Json*> m_open;
    Json* m_slot = nullptr;
};

}

bool forEachElement(QByteArrayView bytes, const std::function<bool(const Json&)>& take)
{
    ElementReader reader(take);
    // Strict mode fails on text after the list; listRead also requires the top list's closing
    // bracket to have been seen.
    return Json::sax_parse(bytes.begin(), bytes.end(), &reader, Json::input_format_t::json, true, false) && reader.listRead();
}

QString numberText(double value)
{
    // Plain decimal of the largest or the smallest double fits in 400 characters.
    char buffer[400];
    // Fixed format with no precision gives the shortest digits that round-trip, never an exponent:
    // 1e20 gives "100000000000000000000".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // A whole value such as 3 gives "3", which becomes "3.0"; infinities and NaN keep to_chars'
    // own text.
    if (std::isfinite(value) && !text.contains(u'.'))
        text += QStringLiteral(".0");
    return text;
}

}
