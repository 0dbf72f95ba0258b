#include "core/jsonTextPool.h"

#include "core/jsonText.h"

QString JsonTextPool::text(const std::string& utf8)
{
    const auto [at, added] = m_texts.try_emplace(std::string_view(utf8));
    if (added)
        at->second = JsonText::toQString(utf8);
    return at->second;
}
