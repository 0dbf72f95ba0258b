#pragma once

#include "platform/camera.h"

#include <QImage>
#include <QWidget>

class QPushButton;

// The camera's live picture with a shutter and a cancel button, over the
// active window. Gives the taken file, or nothing on cancel or failure.
class CapturePage : public QWidget
{
    Q_OBJECT
public:
    explicit CapturePage(QWidget* parent = nullptr);

    static QCoro::Task<std::optional<QString>> take();

Q_SIGNALS:
    void finished(const std::optional<QString>& file);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> shoot();

    Camera m_camera;
    QImage m_frame;
    QPushButton* m_shutter;
};
