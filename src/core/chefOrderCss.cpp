/*
 * Lays out kitchen cards in columns, sharing the window width between the cards and 8 px gaps.
 */
#include "core/chefOrderCss.h"

ChefOrderCss::ChefOrderCss(double screenWidth)
    : m_screenWidth(screenWidth)
{
}

int ChefOrderCss::crossAxisCount() const
{
    // The count is truncated: 1000 px gives 1000/250 = 4 columns, and 600 px gives 600/195 = 3.
    return int(m_screenWidth / (m_screenWidth > 800 ? 250 : 195));
}

double ChefOrderCss::whiteSpace() const
{
    // Gaps sit between and around the columns, so 4 columns take 5 gaps = 40 px.
    return (crossAxisCount() + 1) * 8.0;
}

double ChefOrderCss::width() const
{
    return (m_screenWidth - whiteSpace()) / crossAxisCount();
}

double ChefOrderCss::itemTitleWidth() const
{
    return width() - 120;
}
