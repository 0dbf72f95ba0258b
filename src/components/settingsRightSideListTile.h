#pragma once

#include "components/inkTile.h"

class MyText;

// A row of the back-office lists: title and subtitle at the left, a value
// and a chevron at the right; highlighted rows are orange. As wide as
// rowWidth where its list leaves room.
class SettingsRightSideListTile : public InkTile
{
    Q_OBJECT
public:
    SettingsRightSideListTile(const QString& title, const QString& subtitle, const QString& value, std::function<void()> onTap,
        bool highlighted, const Corners& corners, bool divider, bool chevron, QWidget* parent = nullptr);

    // Two thirds of the screen less 32 above 800, else the screen less 32.
    static double rowWidth(double screenWidth);
    bool hasRightBlock() const { return m_right != nullptr; }
    QWidget* leftBlock() const { return m_left; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    bool m_divider;
    double m_dividerWidth = 0;
    int m_width = 0;
};
