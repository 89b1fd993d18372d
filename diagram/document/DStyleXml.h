// The style attributes that the root of a diagram file and every shape element carry: the font
// and its colour, alignment and text flags, the line's colour, style and width, the fill's colour
// and style. Numbers are range-checked as they are read (MVCXmlNumber).
#pragma once

class MVCModel;
class QDomElement;

class DStyleXml
{
public:
    // The largest font point size and line width a file may give.
    static constexpr int maxPointSize = 1000;
    static constexpr int maxLineWidth = 1000;

    static void write(QDomElement& e, const MVCModel* model);
    // Sets what e holds on the model through its setters; an absent attribute keeps the model's
    // value, and so does a font point size below 1.
    static void read(const QDomElement& e, MVCModel* model);
};
