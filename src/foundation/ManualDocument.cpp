#include "foundation/ManualDocument.h"

#include <QDir>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <vector>

void SetManualMarkdown(QTextDocument& document, const QString& markdown, const QString& folder, double pictureWidth)
{
    document.setMarkdown(markdown);
    struct TPicture
    {
        int Position;
        int Length;
        QTextImageFormat Format;
    };
    // Gathered first, and changed from the last: changing a fragment while walking the fragments,
    // or removing one before another, would move them.
    std::vector<TPicture> pictures;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto part = block.begin(); !part.atEnd(); ++part)
            if (const QTextFragment fragment = part.fragment(); fragment.charFormat().isImageFormat())
                pictures.push_back({fragment.position(), fragment.length(), fragment.charFormat().toImageFormat()});
    for (auto picture = pictures.rbegin(); picture != pictures.rend(); ++picture) {
        const QImage image(QDir(folder).filePath(picture->Format.name()));
        QTextCursor cursor(&document);
        cursor.setPosition(picture->Position);
        cursor.setPosition(picture->Position + picture->Length, QTextCursor::KeepAnchor);
        if (image.isNull()) {
            cursor.removeSelectedText();
            continue;
        }
        // Held by the document, so that neither a text browser nor a printer looks for the file.
        document.addResource(QTextDocument::ImageResource, QUrl(picture->Format.name()), image);
        const double width = std::min<double>(image.width(), pictureWidth);
        picture->Format.setWidth(width);
        picture->Format.setHeight(width * image.height() / image.width());
        cursor.setCharFormat(picture->Format);
    }
}
