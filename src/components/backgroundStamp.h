#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// The faded brand logo behind the back-office pages: put it first in a
// stacked page and it fills the page, 100 in from left and right.
class BackgroundStamp : public QWidget
{
    Q_OBJECT
public:
    explicit BackgroundStamp(QWidget* parent = nullptr);

    // The darkest tone the stamp lays on ground: a text over the page must
    // read against it.
    static QColor darkestOn(const QColor& ground);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The tinted logo at the size of area, made again only when it changes.
    const QImage& tinted(const QSize& area);

    QImage m_logo;
    QSize m_tintedFor;
    QImage m_tinted;
};
