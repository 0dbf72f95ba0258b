#pragma once

#include "components/inkTile.h"

// An InkTile drawn as a card: the decoration's fill and shadow, with room
// for the shadow round the card; taps ripple inside the card.
class CardTile : public InkTile
{
    Q_OBJECT
public:
    explicit CardTile(BoxDecoration decoration = myCardDecoration(), QWidget* parent = nullptr);

    // The card inside the shadow's room and the inset.
    QRect cardRect() const { return rect().marginsRemoved(m_room + m_inset); }
    const QMargins& room() const { return m_room; }
    void setInset(const QMargins& inset) { m_inset = inset; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BoxDecoration m_decoration;
    QMargins m_room;
    QMargins m_inset;
};
