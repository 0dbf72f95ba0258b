/*
 * Caches each distinct UTF-8 string's QString conversion, so repeated texts are converted once and
 * later calls return the stored copy.
 */
#include "core/jsonTextPool.h"

#include "core/jsonText.h"

QString JsonTextPool::text(const std::string& utf8)
{
    if (const auto found = m_texts.find(utf8); found != m_texts.end())
        return found->second;
    return m_texts.emplace(utf8, JsonText::toQString(utf8)).first->second;
}
