/*
 * Parses the branch's technology cards for the production picker, keeping only id and name. The
 * material and semi-product lines go through a local line type that exists only so that their
 * fields are checked. requestItems fetches the list, and MyResult::dataToTechnologyCards reads it
 * from the reply.
 */
#include "models/technologyCard.h"

#include "core/enums.h"
#include "core/jsonFields.h"
#include "core/utils.h"

namespace {

// A material or semi-product line of a card: read for its types, kept nowhere.
struct TechnologyCardLine
{
    static std::optional<TechnologyCardLine> fromJson(const Json& json)
    {
        if (!json.is_object())
            return std::nullopt;
        JsonFields f(json);
        for (const char* key : {"id", "technologyCardId", "materialItemId", "materialItemName"})
            f.optText(key);
        f.optReal("qty");
        f.enumeration("measure", measureCount, Measure::Gramm);
        if (!f.ok())
            return std::nullopt;
        // An empty line is returned because nothing of it is kept, and only whether parsing
        // succeeded matters.
        return TechnologyCardLine();
    }
};

}

std::optional<TechnologyCard> TechnologyCard::fromJson(const Json& json)
{
    if (!json.is_object())
        return std::nullopt;
    JsonFields f(json);
    TechnologyCard card;
    card.id = f.text("id");
    card.name = f.text("name");
    f.optText("code");
    // Both parsed lists are discarded, and only their effect on f.ok() counts.
    f.list<TechnologyCardLine>("materials", TechnologyCardLine::fromJson);
    f.list<TechnologyCardLine>("semiProducts", TechnologyCardLine::fromJson);
    if (!f.ok())
        return std::nullopt;
    return card;
}

QCoro::Task<MyResult> TechnologyCard::requestItems()
{
    // Sent without a query.
    return Utils::get(QStringLiteral("technologyCards"));
}

std::optional<QList<TechnologyCard>> MyResult::dataToTechnologyCards() const
{
    return dataToList<TechnologyCard>(TechnologyCard::fromJson);
}
