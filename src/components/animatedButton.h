#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QVariantAnimation>
#include <functional>

// The e-receipt quick-registration button that swings endlessly about its
// centre: 0 to 0.1 radians in 1.5 s and back.
class AnimatedButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit AnimatedButton(std::function<void()> onTap, QWidget* parent = nullptr);

    double angle() const { return m_angle; }
    const QVariantAnimation& animation() const { return m_animation; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QSizeF boxSize() const;

    QVariantAnimation m_animation;
    QPixmap m_logo;
    double m_angle = 0;
};
