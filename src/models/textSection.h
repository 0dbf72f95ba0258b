#pragma once

#include <QList>
#include <QString>

// One fixed section of the terms or the about page; "" title means none.
struct TextSection
{
    QString title;
    QString text;
};

// One onboarding page.
struct OnBoardItem
{
    QString title;
    QString text;
    QString image; // resource path of the vector picture
};

using TermAndCondition = TextSection;
using AboutUs = TextSection;

const QList<TermAndCondition>& termMn();
const QList<TermAndCondition>& termEn();
const QList<AboutUs>& aboutUsMn();
const QList<AboutUs>& aboutUsEn();
const QList<OnBoardItem>& onBoardItems();
