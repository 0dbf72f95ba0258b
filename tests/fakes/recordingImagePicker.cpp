#include "fakes/recordingImagePicker.h"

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
    co_return picked;
}
