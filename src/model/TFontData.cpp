/*
 * Converts a font's style bits to and from the words the files use, and applies them to a QFont.
 * Both conversions go through the one table of flag and word pairs, so words come out in table
 * order.
 */
#include "model/TFontData.h"

#include <QFont>

namespace {

struct TStyleWord
{
    uint8_t Style;
    const char* Word;
};

constexpr TStyleWord kWords[] = {
    {TFontData::fsBold, "fsBold"},
    {TFontData::fsItalic, "fsItalic"},
    {TFontData::fsUnderline, "fsUnderline"},
    {TFontData::fsStrikeOut, "fsStrikeOut"},
};

} // namespace

QString FontStyleWords(uint8_t style)
{
    QString words;
    for (const TStyleWord& w : kWords)
        if (style & w.Style)
            words += QLatin1Char(' ') + QLatin1String(w.Word);
    return words;
}

uint8_t FontStyleFromWords(const QString& words)
{
    uint8_t style = 0;
    for (const TStyleWord& w : kWords)
        if (words.contains(QLatin1String(w.Word), Qt::CaseSensitive))
            style |= w.Style;
    return style;
}

void SetFontStyle(QFont& font, uint8_t style)
{
    font.setBold(style & TFontData::fsBold);
    font.setItalic(style & TFontData::fsItalic);
    font.setUnderline(style & TFontData::fsUnderline);
    font.setStrikeOut(style & TFontData::fsStrikeOut);
}
