#pragma once

#include "models/qpayCard.h"

#include <QWidget>
#include <functional>

class ImageBox;
class MyIconButton;
class MyText;

// One stored card: its face image with rounded corners, the issuer's logo
// at the top left when shown, a delete button at the top right, the number
// and the member's name at the bottom left. As high as its width over 1.75.
class QpayCardView : public QWidget
{
    Q_OBJECT
public:
    QpayCardView(const QpayCard& card, const QString& memberName, std::function<void()> onTap, std::function<void()> onDelete,
        QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return int(width / 1.75); }
    QSize sizeHint() const override { return QSize(358, heightForWidth(358)); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class InkTile* m_tile;
    ImageBox* m_face;
    ImageBox* m_logo = nullptr;
    MyIconButton* m_delete;
    MyText* m_number;
    MyText* m_name;
};
