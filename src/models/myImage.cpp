#include "models/myImage.h"

#include "core/jsonFields.h"

std::optional<MyImage> MyImage::fromJson(const Json& json)
{
    JsonFields f(json);
    f.optText("imageId");
    f.optText("name");
    MyImage image { f.text("url") };
    if (!f.ok())
        return std::nullopt;
    return image;
}
