#pragma once

#include "models/textSection.h"

#include <QVariantAnimation>
#include <QWidget>

class Button;
class PageDots;

// The first-run pages: four pictures with a title and a text, swiped or
// stepped with the button; the last step marks the first run as done and
// opens the terms in first-run mode.
class OnBoardWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OnBoardWidget(QWidget* parent = nullptr);

    int currentPage() const { return m_current; }
    int pageCount() const { return int(m_items.size()); }
    QString buttonTitle() const { return m_buttonTitle; }
    Button* backButton() const { return m_back; }
    Button* nextButton() const { return m_next; }
    // Slides to page over 100 ms.
    void animateTo(int page);
    void next();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setData();
    void setFirstTime();
    void placePages(double offset);
    void fitPictures();
    void pageChanged(int page);

    QList<OnBoardItem> m_items;
    QList<QWidget*> m_pages;
    QWidget* m_strip;
    Button* m_back;
    PageDots* m_dots;
    Button* m_next;
    QString m_buttonTitle;
    int m_current = 0;
    double m_offset = 0;
    QVariantAnimation m_slide;
    QPoint m_pressedAt;
};
