#pragma once

#include <QWidget>

class QSvgRenderer;

// Plays an animated SVG asset, scaled into the view.
class VectorAnimation : public QWidget
{
    Q_OBJECT
public:
    VectorAnimation(const QString& asset, QSize size, QWidget* parent = nullptr);

    QSvgRenderer* renderer() const { return m_renderer; }
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QSvgRenderer* m_renderer;
    QSize m_size;
};
