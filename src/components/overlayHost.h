#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// The layer of one dialog or bottom sheet: a barrier over the whole
// navigator and the content placed on it (centred, or at the bottom for a
// sheet that can be dragged down).
class OverlayHost : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { centre, bottom };

    OverlayHost(QWidget* navigator, QWidget* content, Placement placement, bool dismissible);

    void setSheetLook(const QColor& background, double topRadius);
    // Shares of the host's height; a share of 0 keeps the content's height.
    void setSheetHeights(double share, double minShare);
    void relayout();
    QWidget* content() const { return m_content; }

Q_SIGNALS:
    // A tap on the barrier or a drag down far enough, when dismissible.
    void dismissRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRect contentRect() const;
    bool dragSheet(QEvent* event);
    bool draggedFarEnough() const;
    static bool isControl(const QObject* object);

    QPointer<QWidget> m_content;
    Placement m_placement;
    bool m_dismissible;
    QColor m_barrier = QColor(0, 0, 0, 138);
    QColor m_sheetBackground;
    double m_topRadius = 0;
    double m_heightShare = 0;
    double m_minShare = 0;
    bool m_pressedOnBarrier = false;
    bool m_dragging = false;
    int m_dragStartY = 0;
    int m_dragOffset = 0;
};
