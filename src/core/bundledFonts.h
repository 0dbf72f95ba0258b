#pragma once

#include <QFont>
#include <QString>

// The fonts shipped as resources, registered at first use.
class BundledFonts
{
public:
    // The family of the font file at a resource path; empty when it cannot be loaded.
    static QString family(const QString& resourcePath);
    // The program's text font (Rubik) at a pixel size.
    static QFont text(int pixelSize);
    // The Material Icons font at a pixel size.
    static QFont icons(int pixelSize);
};
