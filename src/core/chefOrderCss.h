#pragma once

// The kitchen cards' grid for the app window's width.
class ChefOrderCss
{
public:
    explicit ChefOrderCss(double screenWidth);

    int crossAxisCount() const;
    double whiteSpace() const;
    double width() const;
    double itemTitleWidth() const;

private:
    double m_screenWidth;
};
