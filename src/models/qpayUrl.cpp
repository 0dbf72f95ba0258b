/*
 * Parses one bank app entry of a QPay invoice, keeping its name, logo and link; id and description
 * are read only for f.ok().
 */
#include "models/qpayUrl.h"

#include "core/jsonFields.h"

std::optional<QpayUrl> QpayUrl::fromJson(const Json& json)
{
    JsonFields f(json);
    QpayUrl url;
    f.optText("id");
    f.optText("description");
    url.name = f.text("name");
    url.logo = f.text("logo");
    url.link = f.text("link");
    if (!f.ok())
        return std::nullopt;
    return url;
}
