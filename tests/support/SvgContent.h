/*
 * Reads an SVG file in one pass, gathering the texts and stroke attributes in document order.
 */
#pragma once

#include <QFile>
#include <QStringList>
#include <QXmlStreamReader>

// The texts and the stroke colours of an SVG file.
struct SvgContent {
    QStringList Texts;
    QStringList Strokes;
    bool WellFormed = false;
};

inline SvgContent ReadSvg(const QString& path)
{
    QFile file(path);
    SvgContent content;
    if (!file.open(QIODevice::ReadOnly))
        return content;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // readElementText consumes the whole element, so strokes on or inside a text are not
        // gathered.
        if (xml.name() == u"text")
            content.Texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        else if (xml.attributes().hasAttribute(QStringLiteral("stroke")))
            content.Strokes << xml.attributes().value(QStringLiteral("stroke")).toString();
    }
    // atEnd is also true after an error, which ends the loop early.
    content.WellFormed = !xml.hasError();
    return content;
}
