#pragma once

#include <QWidget>
#include <optional>
#include <qcoro/qcorotask.h>

// The picture source sheet: "camera" or "gallery", nothing when dismissed.
class ImageActionSheet : public QWidget
{
    Q_OBJECT
public:
    explicit ImageActionSheet(QWidget* parent = nullptr);

    static QCoro::Task<std::optional<QString>> open();
};
