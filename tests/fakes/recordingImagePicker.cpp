/*
 * Answers each pick with the preset file, after the optional delay, logging the source.
 */
#include "fakes/recordingImagePicker.h"

#include <qcoro/qcorotimer.h>

RecordingImagePicker::RecordingImagePicker()
{
    ImagePicker::setInstance(this);
}

RecordingImagePicker::~RecordingImagePicker()
{
    ImagePicker::setInstance(nullptr);
}

QCoro::Task<std::optional<QString>> RecordingImagePicker::pick(ImageSource source)
{
    asked.append(source);
    // Taken before the wait, so later changes to picked don't affect this pick.
    const std::optional<QString> file = picked;
    if (delay.count() > 0)
        co_await QCoro::sleepFor(delay);
    co_return file;
}
