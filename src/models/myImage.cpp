/*
 * Parses the upload reply, keeping only its url, and lets a MyResult turn its data into that
 * image.
 */
#include "models/myImage.h"

#include "core/jsonFields.h"
#include "core/myResult.h"

std::optional<MyImage> MyImage::fromJson(const Json& json)
{
    JsonFields f(json);
    f.optText("imageId");
    f.optText("name");
    // Only url is kept. The other two fields are read and dropped.
    MyImage image { f.text("url") };
    if (!f.ok())
        return std::nullopt;
    return image;
}

std::optional<MyImage> MyResult::dataToMyImage() const
{
    return dataToRecord(MyImage::fromJson, MyImage());
}
