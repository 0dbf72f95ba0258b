#pragma once

#include <QTimer>
#include <QWidget>

class QSvgRenderer;

// Plays an animated SVG asset, scaled into the view, while the view is
// shown: a hidden one wakes nobody.
class VectorAnimation : public QWidget
{
    Q_OBJECT
public:
    VectorAnimation(const QString& asset, QSize size, QWidget* parent = nullptr);

    // The document, read on first use: most views wait hidden until needed.
    QSvgRenderer* renderer() const;
    QSize sizeHint() const override { return m_size; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QSvgRenderer* m_renderer;
    QString m_asset;
    mutable bool m_loaded = false;
    QSize m_size;
    QTimer m_frames;
};
