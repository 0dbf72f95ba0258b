#pragma once

#include "platform/imagePicker.h"

#include <QList>
#include <chrono>

// Gives a preset file for every pick and records the sources asked for;
// installs itself while it lives.
class RecordingImagePicker : public ImagePicker
{
public:
    RecordingImagePicker();
    ~RecordingImagePicker() override;

    QCoro::Task<std::optional<QString>> pick(ImageSource source) override;

    QList<ImageSource> asked;
    std::optional<QString> picked;
    // How long the user takes to pick, as a real dialog does.
    std::chrono::milliseconds delay {0};
};
